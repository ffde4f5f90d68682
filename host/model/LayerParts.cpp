// The document's layers: the list on the document, each layer's switches,
// and the layer utilities that count, query and find layers.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "SpreadLayers.h"
#include "TextConversion.h"
#include "lintel/ILayers.h"

#include <algorithm>
#include <array>

namespace model {
namespace {

// Null means the database has no store. The layer utilities below each test for it and answer as
// for a document without layers: zero, false or kInvalidUID.
const ModelState* stateOf(IDataBase* database) {
    DocumentStore* store = storeOf(database);
    return store ? &store->state() : nullptr;
}

// Every row of the Layers panel asks whether its layer may go: the records'
// tally answers without walking the layers.
bool severalUserLayers(const ModelState& state) { return state.layers.userLayers() >= 2; }

// With two user layers both may go; once one is deleted, the other may not. factsOf applies the
// same rule to a pattern, so the two must change together.
bool deletable(const ModelState& state, const LayerRecord& layer) { return layer.user && severalUserLayers(state); }

// What the counting criteria ask of a layer, in their order, for a pattern
// of switches.
std::array<bool, kLayerCriteria> factsOf(std::uint32_t pattern, bool several) {
    // The entries must stay in the order of the criteria, since matches pairs them by index. Being
    // deletable has no bit of its own because it depends on the other layers, so the caller passes
    // that in. Pattern 50 (2 + 16 + 32) gives visible, user and printable, and deletable only if
    // several is true.
    const bool user = (pattern & kFactUser) != 0;
    return {(pattern & kFactLocked) != 0,
            (pattern & kFactVisible) != 0,
            (pattern & kFactGuidesShown) != 0,
            (pattern & kFactGuidesLocked) != 0,
            user,
            user && several,
            (pattern & kFactPrintable) != 0};
}

bool matches(const std::array<bool, kLayerCriteria>& facts, const std::int32_t criteria[kLayerCriteria]) {
    // Null criteria skip the loop, so every layer matches. A value that is neither kLayerAnyValue
    // nor kFalse asks for yes.
    for (int i = 0; criteria && i < kLayerCriteria; ++i)
        if (criteria[i] != kLayerAnyValue && (criteria[i] != kFalse) != facts[static_cast<std::size_t>(i)])
            return false;
    return true;
}

class LayerList final : public ModelPart<ILayerList> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetCount() const override {
        const ModelState* state = content();
        return state ? static_cast<std::int32_t>(state->layerOrder.size()) : 0;
    }
    UID GetLayer(std::int32_t index) const override {
        const ModelState* state = content();
        // With three layers, indices 0 to 2 give a layer; -1 and 3 give kInvalidUID.
        return state && index >= 0 && index < GetCount() ? state->layerOrder[static_cast<std::size_t>(index)]
                                                         : kInvalidUID;
    }
    std::int32_t GetLayerIndex(UID layer) const override {
        const ModelState* state = content();
        if (!state) return -1;
        return state->layerOrder.indexOf(layer);
    }
    TSString MakeUniqueName(const TSString& base) const override {
        const ModelState* state = content();
        const std::u16string stem = utf16Of(base);
        // Names are compared whole and exactly, host layers' included. Without a state no name is
        // taken, and the base comes back as it was.
        const auto taken = [&](const std::u16string& name) {
            return state && std::any_of(state->layers.begin(), state->layers.end(),
                                        [&](const auto& entry) { return entry.second.name == name; });
        };
        std::u16string name = stem;
        // The number is put after the stem, not after the last try: with "Art" and "Art 2" taken
        // the result is "Art 3". A taken base of "Art 2" itself becomes "Art 2 2".
        for (std::int32_t number = 2; taken(name); ++number) {
            const std::string digits = " " + std::to_string(number);
            // The digits and the space are ASCII, so widening them one by one gives valid UTF-16.
            name = stem + std::u16string(digits.begin(), digits.end());
        }
        return hostText(name);
    }
};

// Nothing is cached here: each getter looks its record up again by UID, so answers follow changes
// and undo.
class DocumentLayer final : public ModelPart<IDocumentLayer> {
public:
    using ModelPart::ModelPart;
    TSString GetName() const override { return hostText(record().name); }
    bool16 IsVisible() const override { return record().visible; }
    bool16 IsLocked() const override { return record().locked; }
    bool16 IsPrintable() const override { return record().printable; }
    bool16 IsGuideVisible() const override { return record().guidesShown; }
    bool16 IsGuideLocked() const override { return record().guidesLocked; }
    bool16 IsUserLayer() const override { return record().user; }
    bool16 IsDeletable() const override {
        const ModelState* state = content();
        return state && state->layer(uid()) && deletable(*state, record());
    }
    UID GetColorUID() const override { return record().color; }
    bool16 IsWrapSuppressedWhenHidden() const override { return record().wrapSuppressedWhenHidden; }

private:
    // A layer its document no longer holds answers as a blank one.
    const LayerRecord& record() const {
        // Static, because record() returns a reference to it. The values are spelled out in
        // LayerRecord's field order since that struct's defaults would make a visible, printable
        // user layer.
        static const LayerRecord kNone{{}, false, false, false, false, false, false, {}, false};
        const ModelState* state = content();
        const LayerRecord* found = state ? state->layer(uid()) : nullptr;
        return found ? *found : kNone;
    }
};

class LayerUtils final : public CTSUnknown<ILayerUtils> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t CountLayers(IDataBase* document, const std::int32_t criteria[kLayerCriteria]) const override {
        const ModelState* state = stateOf(document);
        if (!state) return 0;
        const bool several = severalUserLayers(*state);
        std::int32_t count = 0;
        // Layers of one pattern share all their facts, so one match adds their whole tally. With
        // three layers at pattern 54 and one at 55, which is locked too, asking for unlocked
        // layers gives 3.
        for (std::uint32_t pattern = 0; pattern < kLayerPatterns; ++pattern) {
            const std::int32_t layers = state->layers.withPattern(pattern);
            if (layers > 0 && matches(factsOf(pattern, several), criteria)) count += layers;
        }
        return count;
    }
    bool16 AnyLayerHidden(IDataBase* document, bool16* outside) const override {
        return any(document, outside, [](std::uint32_t pattern) { return (pattern & kFactVisible) == 0; });
    }
    bool16 AnyLayerLocked(IDataBase* document, bool16* outside) const override {
        return any(document, outside, [](std::uint32_t pattern) { return (pattern & kFactLocked) != 0; });
    }
    std::uint32_t GetLayerUsage(const UIDRef& layer) const override {
        const ModelState* state = stateOf(layer.database);
        if (!state || !state->layer(layer.uid)) return 0;
        std::uint32_t usage = 0;
        if (const DocumentStore* store = storeOf(layer.database)) {
            // The place cursor's layers are kept on the store, not in the state, so undoing a
            // document step leaves them loaded.
            const auto& needed = store->placeCursorLayers();
            if (std::find(needed.begin(), needed.end(), layer.uid) != needed.end()) usage |= kLayerNeededByPlaceCursor;
        }
        for (const auto& [uid, item] : state->items) {
            // Only items directly on a page are compared, as children go with their page item's
            // layer. The first hit ends the walk, so the place cursor's bit has to be gathered
            // before it.
            if (state->page(item.parent) && item.layer == layer.uid) return usage | kLayerHoldsItems;
        }
        return usage;
    }
    UID GetActiveLayer(IDataBase* document) const override {
        const ModelState* state = stateOf(document);
        return state ? state->activeLayer : kInvalidUID;
    }
    UID GetItemLayer(const UIDRef& item) const override {
        const ModelState* state = stateOf(item.database);
        return state ? state->layerOf(item.uid) : kInvalidUID;
    }
    UID GetItemSpreadLayer(const UIDRef& item) const override {
        const ModelState* state = stateOf(item.database);
        if (!state) return kInvalidUID;
        UID top = item.uid;  // the page item the object belongs to
        // Climbs until the parent is no longer an item: for a rectangle in a group on a page, top
        // moves from the rectangle to the group and stops there. An unknown UID ends the loop at
        // once and leads to kInvalidUID.
        for (const ItemRecord* record = state->item(top); record && state->item(record->parent);
             record = state->item(top))
            top = record->parent;
        const ItemRecord* pageItem = state->item(top);
        const PageRecord* page = pageItem ? state->page(pageItem->parent) : nullptr;
        return page ? spreadLayerOf(*state, page->spread, pageItem->layer, false) : kInvalidUID;
    }

private:
    // Returns whether a user layer passes the test and reports the other layers through outside.
    // If only a host layer is hidden, AnyLayerHidden returns false and sets outside to true.
    template <class Test>
    static bool16 any(IDataBase* document, bool16* outside, Test test) {
        const ModelState* state = stateOf(document);
        bool user = false, other = false;
        for (std::uint32_t pattern = 0; state && pattern < kLayerPatterns; ++pattern) {
            // Patterns no layer has must be skipped, or the hidden test would pass for pattern 0
            // in every document.
            if (state->layers.withPattern(pattern) > 0) (pattern & kFactUser ? user : other) |= test(pattern);
        }
        // Callers may pass null when they only ask about user layers; otherwise it is written even
        // without a state, as false.
        if (outside) *outside = other;
        return user;
    }
};

}  // namespace

bool registerLayerParts() {
    // Registration stops at the first part that fails, leaving those after it unregistered.
    return registerPart<LayerList>(kLayerListImpl) && registerPart<DocumentLayer>(kDocumentLayerImpl) &&
           registerPart<LayerUtils>(kLayerUtilsImpl);
}

}  // namespace model
