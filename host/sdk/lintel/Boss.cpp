/*
 * Builds a host object from its pairs, answers its interfaces, counts its references and takes it
 * apart again. Each part's object sits in a Mortar block, and interfaces_ leads from an interface
 * to a part by implementation ID. The plug-ins' size, construct and destroy callbacks run inside
 * guardedCall. The set of live bosses and the total of references are shared by all bosses and
 * change with each one made, referenced, released or ended.
 */
#include "Boss.h"

#include "HostLog.h"
#include "mortar/Mortar.h"
#include "resources/ByteReader.h"

#include <algorithm>

namespace lintel {
namespace {

std::set<Boss*>& liveBosses() {
    static std::set<Boss*> bosses;
    return bosses;
}

// The sum of count_ over the live bosses, so every change to one count must be made to the other
// as well.
int referenceCount = 0;

}  // namespace

const std::set<Boss*>& Boss::live() { return liveBosses(); }

int Boss::liveReferences() { return referenceCount; }

Boss::Boss(ClassID classID) : class_(classID) {
    liveBosses().insert(this);
    ++referenceCount;
}

Boss::~Boss() {
    // Later parts may use earlier ones while they go, so they end in reverse.
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) destroyPart(*part);
    liveBosses().erase(this);
}

std::string Boss::describe() const { return "boss of class " + hexID(class_.Get()); }

// A boss that fails to build still holds its first reference, so it ends through forceDestroy,
// which takes that reference off the total.
Boss* Boss::create(ClassID classID, const InterfacePairs& pairs, const ImplementationTable& table) {
    auto* boss = new Boss(classID);
    if (!boss->addParts(pairs, table)) {
        boss->forceDestroy();
        return nullptr;
    }
    return boss;
}

// All or nothing. addPart only appends, so cutting both lists back to their old sizes undoes it:
// if the third of three new pairs fails, the parts made for the first two are destroyed, newest
// first.
bool Boss::addParts(const InterfacePairs& pairs, const ImplementationTable& table) {
    const std::size_t partsBefore = parts_.size();
    const std::size_t interfacesBefore = interfaces_.size();
    for (const auto& [iid, id] : pairs) {
        if (addPart(iid, id, table)) continue;
        while (parts_.size() > partsBefore) {
            destroyPart(parts_.back());
            parts_.pop_back();
        }
        interfaces_.resize(interfacesBefore);
        return false;
    }
    return true;
}

bool Boss::addPart(TSIID iid, ImplementationID id, const ImplementationTable& table) {
    const bool known = std::any_of(parts_.begin(), parts_.end(),
                                   [&](const Part& part) { return part.implementation.id == id; });
    // An implementation already in the boss gets no second object; the new interface is simply
    // added for the existing one.
    if (!known) {
        const Implementation* implementation = table.find(id);
        if (!implementation) {
            hostLog().note(describe() + ": no implementation " + hexID(id.Get()));
            return false;
        }
        Part part{*implementation};
        // Keeps the ID the pair asked for, whatever ID the table's entry carries, because
        // interfaces_ finds its part by that ID.
        part.implementation.id = id;
        std::uint32_t size = 0;
        const std::string what = "implementation " + hexID(id.Get()) + " of the " + describe();
        if (!guardedCall("the size of " + what, [&] { size = implementation->size(); })) return false;
        part.block = MortarAlloc(size);
        if (!part.block) return false;
        if (!guardedCall("the construction of " + what,
                         [&] { part.object = implementation->construct(part.block, this); }) ||
            !part.object) {
            // The part has not joined parts_ yet, so nothing else would free its block.
            MortarFree(part.block);
            return false;
        }
        // Joins only after construction: a constructor that queries the boss finds just the
        // interfaces added before its own.
        parts_.push_back(part);
    }
    interfaces_.emplace_back(iid, id);
    return true;
}

// The object must end before the block it lives in is given back.
void Boss::destroyPart(Part& part) {
    guardedCall("the destruction of implementation " + hexID(part.implementation.id.Get()) + " of the " +
                    describe(),
                [&] { part.implementation.destroy(part.object); });
    MortarFree(part.block);
    part.block = nullptr;
    part.object = nullptr;
}

void Boss::removePartsOf(PluginID plugin) {
    // Interfaces go first, since telling whose they are needs the parts still in the list.
    std::erase_if(interfaces_, [&](const auto& entry) {
        const auto part = std::find_if(parts_.begin(), parts_.end(),
                                       [&](const Part& p) { return p.implementation.id == entry.second; });
        return part != parts_.end() && part->implementation.plugin == plugin;
    });
    for (auto part = parts_.begin(); part != parts_.end();) {
        if (part->implementation.plugin == plugin) {
            destroyPart(*part);
            part = parts_.erase(part);
        } else {
            ++part;
        }
    }
}

bool Boss::answers(TSIID iid) const {
    return iid == kBossIID || std::any_of(interfaces_.begin(), interfaces_.end(),
                                          [&](const auto& entry) { return entry.first == iid; });
}

// The pointer returned carries a reference for the caller to release. If two pairs name the same
// interface, the earlier one answers, so parts added later do not replace it.
ITSUnknown* Boss::QueryInterface(TSIID iid) {
    if (iid == kBossIID) {
        AddRef();
        return this;
    }
    for (const auto& [answered, id] : interfaces_) {
        if (answered != iid) continue;
        for (const Part& part : parts_) {
            if (part.implementation.id != id) continue;
            AddRef();
            return part.object;
        }
    }
    return nullptr;
}

void Boss::AddRef() {
    ++count_;
    ++referenceCount;
}

void Boss::Release() {
    // The count is already 0 while a boss is being destroyed, so a surplus Release from one of its
    // parts is logged here instead of deleting the boss twice.
    if (count_ <= 0) {
        hostLog().violation("Release below zero on the " + describe());
        return;
    }
    --count_;
    --referenceCount;
    if (count_ == 0) delete this;
}

// Takes all remaining references off the total at once: a boss with three lowers it by 3.
void Boss::forceDestroy() {
    referenceCount -= count_;
    count_ = 0;
    delete this;
}

}  // namespace lintel

namespace lintel {

Boss::PartView Boss::viewOf(const Part& part) const {
    PartView view{
        part.implementation.id, part.implementation.plugin, part.implementation.readWrite, part.object, {}};
    for (const auto& [iid, id] : interfaces_) {
        if (id == part.implementation.id) {
            view.protocol = iid;
            break;
        }
    }
    return view;
}

// Matches by object address, so the boss's own pointer, as kBossIID gives it, is not a part.
std::optional<Boss::PartView> Boss::partOf(const ITSUnknown* object) const {
    for (const Part& part : parts_) {
        if (part.object == object) return viewOf(part);
    }
    return std::nullopt;
}

std::vector<Boss::PartView> Boss::persistentParts() const {
    std::vector<PartView> views;
    for (const Part& part : parts_) {
        if (part.implementation.readWrite) views.push_back(viewOf(part));
    }
    return views;
}

}  // namespace lintel
