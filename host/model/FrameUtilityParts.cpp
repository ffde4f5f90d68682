// The host's utilities over frames and stories that the workflow's status
// display asks, and the session's user name and drawing filters.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "WorkflowFrameIDs.h"
#include "lintel/IDrawingFilters.h"
#include "lintel/IItemRelation.h"
#include "lintel/ITextFrameUtils.h"
#include "lintel/IUserName.h"

#include <windows.h>

#include <map>
#include <string>

namespace model {
namespace {

// An object given by any of its interfaces: its database and UID.
struct Located {
    // The state and item pointers are borrowed from the document's store and are meant for use
    // within one call. The item is null for an object that is no item, such as a page or a story,
    // even when database and UID are set. An item that is set implies a state that is set.
    IDataBase* database = nullptr;
    UID uid;
    const ModelState* state = nullptr;
    const ItemRecord* item = nullptr;
};

// Goes through kBossIID first, because the caller may hold any interface of the object while
// database and UID are asked of the boss. Each later step depends on the one before, so a failure
// leaves the rest null or invalid and callers need to test only the last field they use.
Located locate(ITSUnknown* object) {
    Located found;
    if (!object) return found;
    const InterfacePtr<ITSUnknown> boss(object, kBossIID);
    found.database = boss ? GetDataBase(boss.get()) : nullptr;
    found.uid = found.database ? found.database->GetUID(boss.get()) : kInvalidUID;
    DocumentStore* store = storeOf(found.database);
    found.state = store ? &store->state() : nullptr;
    found.item = found.state ? found.state->item(found.uid) : nullptr;
    return found;
}

// Asks the object's own relation part, so the choice of kinds stays with ItemRelation. The
// database is used unchecked: call this only after an item has been found in it.
bool isFrame(IDataBase* database, UID uid) {
    const InterfacePtr<IItemRelation> relation(
        static_cast<IItemRelation*>(database->Instantiate(uid, kItemRelationIID)));
    return relation && relation->IsFrame();
}

class TextFrameUtils final : public CTSUnknown<ITextFrameUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // An item is hidden when its layer is. With no item or no layer found, the answer is kFalse.
    bool16 IsHidden(ITSUnknown* item) const override {
        const Located at = locate(item);
        const LayerRecord* layer = at.item ? at.state->layer(at.state->layerOf(at.uid)) : nullptr;
        return layer && !layer->visible ? kTrue : kFalse;
    }
    // Climbs from the item itself through its parents until it meets an inline item. A frame
    // inside an inline answers kTrue on the second step, the inline itself on the first. The climb
    // ends with kFalse at the first UID that is no item.
    bool16 IsInText(ITSUnknown* item) const override {
        const Located at = locate(item);
        UID uid = at.uid;
        // Bounded: a damaged parent chain must not loop.
        for (std::size_t depth = 0; at.state && depth <= at.state->items.size(); ++depth) {
            const ItemRecord* record = at.state->item(uid);
            if (!record) return kFalse;
            if (record->item.kind == hostdoc::ItemKind::Inline) return kTrue;
            uid = record->parent;
        }
        return kFalse;
    }
    // A frame gives itself. A group gives its first direct child that is a frame, unless
    // kFrameObjectOwnFrame forbids looking inside. Groups within the group are not entered: for a
    // group holding another group and then a rectangle, the rectangle comes back.
    ITSUnknown* QueryFrameObject(ITSUnknown* item, std::int32_t flags) const override {
        const Located at = locate(item);
        if (!at.item) return nullptr;
        if (isFrame(at.database, at.uid)) return at.database->Instantiate(at.uid, kBossIID);
        if ((flags & kFrameObjectOwnFrame) != 0 || at.item->item.kind != hostdoc::ItemKind::Group) return nullptr;
        for (const UID child : at.item->children)
            if (isFrame(at.database, child)) return at.database->Instantiate(child, kBossIID);
        return nullptr;
    }
};

class TextStartUtils final : public CTSUnknown<ITextStartUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // The point is the top left corner of the box before the item's matrix is applied, so it is in
    // the frame's own coordinates. On kFalse the caller's point is left untouched.
    bool16 GetTextStart(ITSUnknown* frame, TSPoint* point) const override {
        const Located at = locate(frame);
        if (!at.item || at.item->item.kind != hostdoc::ItemKind::TextFrame || !point) return kFalse;
        *point = {at.item->item.box.left, at.item->item.box.top};
        return kTrue;
    }
};

class StoryRefUtils final : public CTSUnknown<IStoryRefUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // Accepts a story or a text frame: a story's reference comes back as it is, a text frame's
    // becomes that of its story. Otherwise the database is kept and the UID is kInvalidUID, so the
    // UID is what callers have to test.
    UIDRef GetStoryRef(const UIDRef& object) const override {
        DocumentStore* store = storeOf(object.database);
        const ModelState* state = store ? &store->state() : nullptr;
        if (!state) return {object.database, kInvalidUID};
        if (state->story(object.uid)) return object;
        const ItemRecord* item = state->item(object.uid);
        if (item && item->item.kind == hostdoc::ItemKind::TextFrame && state->story(item->story))
            return {object.database, item->story};
        return {object.database, kInvalidUID};
    }
};

// The Windows account's name; a host without one still has a user.
std::wstring accountName() {
    // Room for the longest Windows user name, 256 characters, and its terminating null; the size
    // is passed in characters, not bytes.
    wchar_t name[257] = {};
    DWORD size = 257;
    return GetUserNameW(name, &size) && name[0] ? std::wstring(name) : std::wstring(L"Brivane User");
}

class UserName final : public CTSUnknown<IUserName> {
public:
    using CTSUnknown::CTSUnknown;
    // An empty stored name means none was set, so the account is asked on each call and setting an
    // empty name brings the account's name back. The temporary string lives until the return
    // expression ends, long enough for TSString to read it.
    TSString GetName() const override { return TSString(name_.empty() ? accountName().c_str() : name_.c_str()); }
    void SetName(const TSString& name) override { name_ = name.GrabTString(); }

private:
    std::wstring name_;
};

class DrawingFilters final : public CTSUnknown<IDrawingFilters> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t GetFilter(std::uint32_t filter, std::int32_t kind) const override {
        const auto found = filters_.find({filter, kind});
        return found == filters_.end() ? 0 : found->second;
    }
    // Zero is stored by removing the entry, so the map holds only filters with a value. GetFilter
    // answers 0 for a missing entry, which makes a filter set to 0 the same as one never set.
    void SetFilter(std::uint32_t filter, std::int32_t kind, std::int32_t value) override {
        if (value == 0)
            filters_.erase({filter, kind});
        else
            filters_[{filter, kind}] = value;
    }

private:
    std::map<std::pair<std::uint32_t, std::int32_t>, std::int32_t> filters_;
};

}  // namespace

// The chain stops at the first failure, and what was registered before it is not undone here.
bool registerFrameUtilityParts() {
    return registerPart<TextFrameUtils>(kTextFrameUtilsImpl) && registerPart<TextStartUtils>(kTextStartUtilsImpl) &&
           registerPart<StoryRefUtils>(kStoryRefUtilsImpl) && registerPart<UserName>(kUserNameImpl) &&
           registerPart<DrawingFilters>(kDrawingFiltersImpl) &&
           defineClass(kSessionBoss,
                       {{kUserNameIID, kUserNameImpl}, {kDrawingFiltersIID, kDrawingFiltersImpl}}) &&
           defineClass(kUtilsBoss, {{kTextFrameUtilsIID, kTextFrameUtilsImpl},
                                    {kTextStartUtilsIID, kTextStartUtilsImpl},
                                    {kStoryRefUtilsIID, kStoryRefUtilsImpl}});
}

}  // namespace model
