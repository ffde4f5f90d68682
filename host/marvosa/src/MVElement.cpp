#include "marvosa/MVElement.h"

#include "ContractNotes.h"
#include "ImportState.h"
#include "marvosa/inspect/MVHost.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct LiveElement {
    Element* element = nullptr;
    Element* parent = nullptr;
    std::vector<Element*> children;
};

// Every element alive, by identifier: the framework's view of the documents
// being converted.
struct Registry {
    std::map<uint32_t, LiveElement> live;
    uint32_t lastIssued = 0;
    // Where the last LiveElementAt stopped, so a walk over all elements is linear;
    // any change of the map forgets it.
    std::map<uint32_t, LiveElement>::iterator walk;
    uint32_t walkIndex = UINT32_MAX;
    // The entry looked up last: a walk asks one element for its count and then
    // for each child in turn, and a lookup in a map of every element costs a
    // climb through a tree as deep as the document is large. A map's entries
    // stay where they are until erased, so only an erase forgets it.
    LiveElement* last = nullptr;
    uint32_t lastID = 0;
};

Registry& registry() {
    static Registry elements;
    return elements;
}

LiveElement* entryOf(const Element* element) {
    Registry& elements = registry();
    const uint32_t id = element->GetID();
    if (elements.last && elements.lastID == id) return elements.last;
    auto found = elements.live.find(id);
    if (found == elements.live.end()) return nullptr;
    elements.last = &found->second;
    elements.lastID = id;
    return &found->second;
}

uint32_t issueIdentifier() {
    // 0xFFFFFFFF is the readers' "no element"; identifiers are never reused.
    if (registry().lastIssued == 0xFFFFFFFEu) throw std::length_error("element identifiers used up");
    return ++registry().lastIssued;
}

bool isAncestorOf(const Element* candidate, const Element* element) {
    for (const LiveElement* entry = entryOf(element); entry && entry->parent;
         entry = entryOf(entry->parent)) {
        if (entry->parent == candidate) return true;
    }
    return false;
}

std::string describe(const Element* element) {
    return "element " + std::to_string(element->GetID()) + " (type " +
           std::to_string(element->GetElementType()) + ")";
}

int32_t chunkDepth = 0;

}  // namespace

Element::Element(uint32_t type) : fID(issueIdentifier()), fType(type) {
    registry().live[fID] = LiveElement{this, nullptr, {}};
    registry().walkIndex = UINT32_MAX;
}

Element::~Element() {
    auto found = registry().live.find(fID);
    if (found == registry().live.end()) return;
    // The children go first, each taking its own subtree with it.
    const std::vector<Element*> children = std::move(found->second.children);
    for (Element* child : children) delete child;
    if (LiveElement* parent = found->second.parent ? entryOf(found->second.parent) : nullptr) {
        // Only a child deleted by someone other than its parent is still listed there.
        auto& siblings = parent->children;
        if (auto self = std::find(siblings.begin(), siblings.end(), this); self != siblings.end()) {
            marvosa::noteContract("delete of " + describe(this) + ", which its parent owns");
            siblings.erase(self);
        }
    }
    if (registry().lastID == fID) registry().last = nullptr;
    registry().live.erase(fID);
    registry().walkIndex = UINT32_MAX;
}

uint16_t Element::AddChild(Element* child) {
    if (!child) {
        marvosa::noteContract("AddChild of null to " + describe(this));
        return 0;
    }
    LiveElement* childEntry = entryOf(child);
    if (child == this || !childEntry || childEntry->parent || isAncestorOf(child, this)) {
        marvosa::noteContract("AddChild of " + describe(child) + " to " + describe(this) +
                              ": it is the element itself, one of its ancestors or a child already");
        return 0;
    }
    childEntry->parent = this;
    entryOf(this)->children.push_back(child);
    return 1;
}

uint32_t Element::GetChildCount() const { return static_cast<uint32_t>(entryOf(this)->children.size()); }

Element* Element::GetNthChild(uint32_t index) const {
    const auto& children = entryOf(this)->children;
    return index < children.size() ? children[index] : nullptr;
}

int32_t ElementUtil::GetChunkStatus() { return chunkDepth; }

void ElementUtil::BeginChunk() { ++chunkDepth; }

void ElementUtil::EndChunk() {
    if (chunkDepth == 0) {
        marvosa::noteContract("EndChunk at depth 0");
        return;
    }
    --chunkDepth;
}

void marvosa::resetChunkDepth() { chunkDepth = 0; }

int32_t mvhost::ChunkDepth() { return chunkDepth; }

Element* mvhost::FindLiveElement(uint32_t id) {
    auto found = registry().live.find(id);
    return found == registry().live.end() ? nullptr : found->second.element;
}

uint32_t mvhost::LiveElementCount() { return static_cast<uint32_t>(registry().live.size()); }

Element* mvhost::LiveElementAt(uint32_t index) {
    Registry& elements = registry();
    if (index >= elements.live.size()) return nullptr;
    if (elements.walkIndex != UINT32_MAX && elements.walkIndex <= index) {
        elements.walk = std::next(elements.walk, index - elements.walkIndex);
    } else {
        elements.walk = std::next(elements.live.begin(), index);
    }
    elements.walkIndex = index;
    return elements.walk->second.element;
}

Element* mvhost::ParentOf(const Element* element) {
    const LiveElement* entry = element ? entryOf(element) : nullptr;
    return entry ? entry->parent : nullptr;
}

uint32_t mvhost::LastIssuedIdentifier() { return registry().lastIssued; }
