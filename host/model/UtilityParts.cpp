// The host's utilities over documents, on the utilities boss: they are given
// the objects they answer for.
#include "ModelGeometry.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "TextLayout.h"
#include "TextObjects.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ITextModel.h"

namespace model {
namespace {

// Read-only access to a document's model. Null means the database has no store, which each caller
// turns into its own empty answer.
const ModelState* stateOf(IDataBase* database) {
    DocumentStore* store = storeOf(database);
    return store ? &store->state() : nullptr;
}

class BoundsUtils final : public CTSUnknown<IBoundsUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // An unknown database, and an item for which boundsByMode finds nothing in this mode, both end
    // as an empty optional and so as kFalse. On kFalse the caller's rectangle is not written.
    bool16 GetItemBounds(const UIDRef& item, std::int32_t mode, TSRect* bounds) const override {
        const ModelState* state = stateOf(item.database);
        const auto found = state ? boundsByMode(*state, item.uid, mode) : std::nullopt;
        if (!found || !bounds) return kFalse;
        *bounds = toTSRect(*found);
        return kTrue;
    }
};

class SpreadUtils final : public CTSUnknown<ISpreadUtils> {
public:
    using CTSUnknown::CTSUnknown;
    UID GetContainingSpread(const UIDRef& object) const override {
        const ModelState* state = stateOf(object.database);
        return state ? containingSpread(*state, object.uid) : kInvalidUID;
    }
    UID GetContainingPage(const UIDRef& object) const override {
        const ModelState* state = stateOf(object.database);
        return state ? containingPage(*state, object.uid) : kInvalidUID;
    }
    // Returns how many pages the spread has, not how many were written: with three pages and a
    // capacity of 2 it fills two and returns 3. Passing null for pages just asks for the number.
    std::int32_t GetSpreadPages(const UIDRef& spread, UID* pages, std::int32_t capacity) const override {
        const ModelState* state = stateOf(spread.database);
        const SpreadRecord* record = state ? findRecord(state->spreads, spread.uid) : nullptr;
        if (!record) return 0;
        // The index is cast to a signed type for the comparison, so that a negative capacity
        // writes nothing instead of turning into a huge unsigned limit.
        for (std::size_t i = 0; pages && i < record->pages.size() && static_cast<std::int32_t>(i) < capacity;
             ++i)
            pages[i] = record->pages[i];
        return static_cast<std::int32_t>(record->pages.size());
    }
};

class TextObjectUtils final : public CTSUnknown<ITextObjectUtils> {
public:
    using CTSUnknown::CTSUnknown;
    UID GetObjectAt(const UIDRef& story, std::int32_t index) const override { return inlineAt(story, index); }
};

// A text frame stands for the page it lies on.
class HyperlinkTargetUtils final : public CTSUnknown<IHyperlinkTargetUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // The result keeps the frame's database beside the page's UID. A frame that lies on no page
    // gives an empty reference.
    UIDRef GetTargetForFrame(const UIDRef& frame) const override {
        const ModelState* state = stateOf(frame.database);
        const UID page = state ? containingPage(*state, frame.uid) : kInvalidUID;
        return page != kInvalidUID ? UIDRef{frame.database, page} : UIDRef{};
    }
};

}  // namespace

// The chain ends at the first failure, leaving the utilities after it unregistered, so false means
// the set is incomplete.
bool registerUtilityParts() {
    return registerPart<BoundsUtils>(kBoundsUtilsImpl) && registerPart<SpreadUtils>(kSpreadUtilsImpl) &&
           registerPart<TextObjectUtils>(kTextObjectUtilsImpl) && registerFormFieldAttributeUtils() &&
           registerPart<HyperlinkTargetUtils>(kHyperlinkTargetUtilsImpl);
}

}  // namespace model
