/*
 * Turns the hyper-content entries of a publication into anchors, sources and the links that join
 * them. The anchor and source states record each element they make in the support, under the
 * entry's object and index or, for drawing objects, under the index alone. The link list state
 * makes no anchors or sources itself but looks these records up, so it has to run after the
 * others. The order of the entries matters too: a destination entry applies to the link entries
 * that follow it, up to the next destination.
 */
#include "tsmodule/TS65HyperlinkStates.h"

#include "RecordFields.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/HyperContent.h"
#include "tsmodule/PageResolution.h"
#include "tsmodule/RecordText.h"
#include "tsmodule/StoryPositions.h"
#include "tsmodule/TS65Hyperlinks.h"
#include "tsmodule/TS65Support.h"

#include <new>
#include <optional>
#include <string>

using namespace hyper_content;
using tsmodule::AddNewChild;
using tsmodule::ElementHold;

namespace {

// Stands for "no element" in this file, and is the starting value of each lookup result.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kStoryTable = 6;
constexpr const char* kNoElement = "Failed to make a hyperlink element";

// The hold owns the new list until release(), so an exception while children are added does not
// leak it.
template <class List>
ElementHold<List> NewList() {
    ElementHold<List> list(new (std::nothrow) List);
    ThrowIfNull(list.get(), kNoElement);
    return list;
}

// Enters an anchor or text source made for an entry in the hyper-content
// object map, where the links find it by the entry. The map's lookup refuses
// object 0 by raising: such an entry stays out of it and costs only its own
// link, not the whole list.
void Register(TS65Support& support, const tsmodule::HyperContentEntry& entry, const Element* element,
              uint32_t index) {
    if (objectOf(entry) != 0) support.AddHcmObjectMapping(objectOf(entry), element->GetID(), index);
}

// The counterpart of Register. Object 0 was never entered, so it is not looked up either and gives
// kNone. The index must be the one used at registration.
uint32_t Registered(TS65Support& support, const tsmodule::HyperContentEntry& entry, uint32_t index) {
    uint32_t element = kNone;
    if (objectOf(entry) != 0) support.FindHcmObjectMapping(objectOf(entry), index, element);
    return element;
}

uint16_t StoryTable(TS65Support& support) { return support.GetPublicationWord(kStoryTable); }

}  // namespace

TS65HyperContentState::~TS65HyperContentState() {
    // A null pointer means that Init never acquired the support, so there is nothing to release.
    if (fSupport != nullptr) ReleaseTS65Support();
}

void TS65HyperContentState::Init() {
    AssertThat(fInitialized == 0, "Init() called twice");
    fInitialized = 1;
    fSupport = AcquireTS65Support();
    ThrowIfNull(fSupport, "NULL pointer returned from TS65Support!");
    fEntries = fSupport->GetHyperContentEntries();
    fEntryCount = static_cast<uint32_t>(fEntries.size());
    fCurrentEntry = 0;
}

void TS65HyperContentState::RequireInit() const { AssertThat(fInitialized, "Init() not called"); }

Element* TS65HyperlinkAnchorListState::CreateElement() {
    RequireInit();
    // With no entries this is 0 >= 0, and the caller gets a null pointer and not an empty list.
    if (fCurrentEntry >= fEntryCount) return nullptr;
    auto anchors = NewList<TS65HyperlinkAnchor>();
    for (uint32_t index = 0; index < fEntryCount; ++index) {
        const tsmodule::HyperContentEntry& entry = fEntries[index];
        Element* anchor = nullptr;
        // Only web addresses and page targets are made here. Inside entries of the text kind need
        // their story's element and are left to CreateTextAnchors.
        if (typeOf(entry) == kURL) {
            const std::string address = rewriteURL(nameOf(entry));
            const CMVString text(address.c_str(), static_cast<uint32_t>(address.size()),
                                 tsmodule::kRecordTextScript);
            anchor = AddNewChild(anchors.get(), new (std::nothrow) TS65HyperLinkURLAnchor(text), kNoElement);
        } else if (typeOf(entry) == kInside && kindOf(entry) != kTextKind) {
            // Each entry resolves on its own: one whose object is on no page
            // has no page, whatever the entry before it found.
            const uint32_t page = ResolvePageOfObject(*fSupport, firstReference(entry));
            anchor = AddNewChild(anchors.get(), new (std::nothrow) TS65HyperLinkPageAnchor(page), kNoElement);
        }
        if (anchor != nullptr) Register(*fSupport, entry, anchor, index);
    }
    return anchors.release();
}

// Makes the anchors that lie in one story, so it is called per story with the record and the
// element of that story. Entries for other stories are passed over, but the index still counts
// them, as the links look anchors up by their place in the full list.
Element* TS65HyperlinkAnchorListState::CreateTextAnchors(uint32_t storyRID, uint32_t storyElement) {
    RequireInit();
    if (fCurrentEntry >= fEntryCount) return nullptr;
    auto anchors = NewList<TS65HyperlinkAnchor>();
    for (uint32_t index = 0; index < fEntryCount; ++index) {
        const tsmodule::HyperContentEntry& entry = fEntries[index];
        if (typeOf(entry) != kInside || kindOf(entry) != kTextKind || firstReference(entry) != storyRID)
            continue;
        const std::optional<int32_t> position = story_positions::anchorPosition(
            fSupport->GetFSInterfaceToTS65File(), StoryTable(*fSupport), storyRID, secondReference(entry));
        // An anchor whose position cannot be found is still made, at position 0, so that links to
        // it keep a destination.
        auto* anchor = AddNewChild(anchors.get(),
                                   new (std::nothrow) TS65HyperLinkTextAnchor(position.value_or(0), storyElement),
                                   kNoElement);
        Register(*fSupport, entry, anchor, index);
    }
    return anchors.release();
}

Element* TS65HyperlinkSourceListState::CreateElement() {
    RequireInit();
    // Fetched anew so that the walk covers the entries the support holds now, not those it held at
    // Init.
    fEntries = fSupport->GetHyperContentEntries();
    fEntryCount = static_cast<uint32_t>(fEntries.size());
    auto sources = NewList<TS65HyperlinkSourceList>();
    // The walk moves the member itself, so a second call on the same state would go on from where
    // this one stopped.
    for (; fCurrentEntry < fEntryCount; ++fCurrentEntry) {
        const tsmodule::HyperContentEntry& entry = fEntries[fCurrentEntry];
        if (typeOf(entry) != kTextLink || kindOf(entry) != kTextKind || firstReference(entry) != fStoryRID)
            continue;
        const auto range = story_positions::sourceRange(fSupport->GetFSInterfaceToTS65File(),
                                                        StoryTable(*fSupport), fStoryRID, secondReference(entry));
        // No source is made for an entry whose text range cannot be found.
        if (!range) continue;
        auto* source = AddNewChild(sources.get(),
                                   new (std::nothrow) TS65HyperLinkTextSource(fStoryElement, range->begin, range->end),
                                   kNoElement);
        Register(*fSupport, entry, source, fCurrentEntry);
    }
    return sources.release();
}

Element* TS65HyperlinkDOSourceListState::CreateElement() {
    RequireInit();
    auto sources = NewList<MVGHyperlinkSourceList>();
    for (uint32_t index = 0; index < fEntryCount; ++index) {
        const tsmodule::HyperContentEntry& entry = fEntries[index];
        const uint32_t type = typeOf(entry);
        // The flag outlasts this entry and applies to the sources after it, until another
        // destination sets it anew. rfind with position 0 only tests the start: "{IMG" at the
        // front of the name sets 1, while the same text further in gives 0.
        if (type == kURL) fImage = std::string(nameOf(entry)).rfind("{IMG", 0) == 0 ? 1 : 0;
        if (type == kInside || type == kPublication) fImage = 0;
        if (!namesDrawingObject(entry) || type == kInside || type == kStory) continue;
        uint32_t object = fSupport->LookupDrawingObjectPair(firstReference(entry));
        if (object == kNone) continue;
        // A linked image stands for the frame that holds it.
        uint32_t frame = kNone;
        // The object changes only if a link was found and names a frame; otherwise the source
        // stays on the image itself.
        if (fImage && fSupport->FindObjectLink(object, frame) && frame != kNone) object = frame;
        auto* source = AddNewChild(sources.get(), new (std::nothrow) TS65HyperLinkDOSource(object), kNoElement);
        // Paired with the entry's index, by which TS65HyperLinkListState finds the source again.
        fSupport->AddDOSourcePair(source->GetID(), index);
    }
    return sources.release();
}

Element* TS65HyperLinkListState::CreateElement() {
    RequireInit();
    auto links = NewList<TS65HyperLinkList>();
    // Carried from entry to entry. For the order URL, link, link, inside, link, the first two
    // links get the URL's anchor and the third the inside one. A link before any destination gets
    // kNone.
    uint32_t destination = kNone;
    for (uint32_t index = 0; index < fEntryCount; ++index) {
        const tsmodule::HyperContentEntry& entry = fEntries[index];
        const uint32_t type = typeOf(entry);
        // Passed over without touching the destination, so links after a story entry still use the
        // earlier one.
        if (type == kStory) continue;
        if (type == kURL || type == kInside) {
            destination = Registered(*fSupport, entry, index);
            continue;
        }
        // Text sources were registered under the object and index, drawing object sources only
        // under the index, so the kind decides which map is asked.
        const uint32_t source =
            kindOf(entry) == kTextKind ? Registered(*fSupport, entry, index) : fSupport->LookupDOSourcePair(index);
        AddNewChild(links.get(), new (std::nothrow) TS65Hyperlink(destination, source, nameString(entry)), kNoElement);
    }
    return links.release();
}
