// What the drawing of a text span asks of the model: the item anchored at a
// position, the parcel a frame sets its lines in, what an item belongs to, and
// the document's primary story.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/ITextModel.h"

namespace model {
namespace {

inline constexpr ImplementationID kOwnedItemImpl{0xFF0370};
inline constexpr ImplementationID kTextParcelImpl{0xFF0371};
inline constexpr ImplementationID kItemOwnersImpl{0xFF0372};
inline constexpr ImplementationID kStoryUtilsImpl{0xFF0373};

class OwnedItem final : public ModelPart<IOwnedItem> {
public:
    using ModelPart::ModelPart;
    UID GetOwnedUID() const override { return content() && content()->item(uid()) ? uid() : kInvalidUID; }
};

// A frame sets its lines in its own width.
class TextParcel final : public ModelPart<ITextParcel> {
public:
    using ModelPart::ModelPart;
    ITSUnknown* QueryFrame() const override {
        Boss()->AddRef();
        return Boss();
    }
    double GetParcelWidth() const override {
        const ItemRecord* frame = content() ? content()->item(uid()) : nullptr;
        return frame ? frame->item.box.right - frame->item.box.left : 0;
    }
};

class ItemOwners final : public ModelPart<IItemOwners> {
public:
    using ModelPart::ModelPart;
    UID GetOwnerUID(std::int32_t level) const override {
        const ItemRecord* item = content() ? content()->item(uid()) : nullptr;
        if (!item) return kInvalidUID;
        return level == 0 ? uid() : level == 1 ? item->story : kInvalidUID;
    }
};

// The story of the first text frame met walking the pages in document order,
// each page's items depth first.
class StoryUtils final : public CTSUnknown<IStoryUtils> {
public:
    using CTSUnknown::CTSUnknown;
    UID GetPrimaryStoryUID(IDataBase* database) const override {
        DocumentStore* store = storeOf(database);
        if (!store) return kInvalidUID;
        const ModelState& state = store->state();
        for (const UID page : state.pageOrder()) {
            const PageRecord* record = state.page(page);
            if (!record) continue;
            for (const UID item : record->items)
                if (const UID story = firstStory(state, item); story != kInvalidUID) return story;
        }
        return kInvalidUID;
    }

private:
    static UID firstStory(const ModelState& state, UID uid) {
        const ItemRecord* item = state.item(uid);
        if (!item) return kInvalidUID;
        if (item->item.kind == hostdoc::ItemKind::TextFrame && state.story(item->story)) return item->story;
        for (const UID child : item->children)
            if (const UID story = firstStory(state, child); story != kInvalidUID) return story;
        return kInvalidUID;
    }
};

}  // namespace

bool registerSpanParts() {
    return registerPart<OwnedItem>(kOwnedItemImpl) && registerPart<TextParcel>(kTextParcelImpl) &&
           registerPart<ItemOwners>(kItemOwnersImpl) && registerPart<StoryUtils>(kStoryUtilsImpl) &&
           defineClass(kInlineBoss, {{kOwnedItemIID, kOwnedItemImpl}, {kItemOwnersIID, kItemOwnersImpl}}) &&
           defineClass(kTextFrameBoss, {{kTextParcelIID, kTextParcelImpl}, {kItemOwnersIID, kItemOwnersImpl}}) &&
           defineClass(kUtilsBoss, {{kStoryUtilsIID, kStoryUtilsImpl}});
}

}  // namespace model
