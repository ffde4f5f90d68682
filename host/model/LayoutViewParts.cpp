// Where the front layout view stands in its document, and the tab order of a
// spread's form fields. The view shows the page of the first selected item, or
// the document's first page when nothing is selected; fields go in tab order
// as they lie on their page, nested ones where their container lies.
#include "ActiveSelection.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/ILayoutControlData.h"

namespace model {

bool registerLayoutViewParts();

namespace {

constexpr ImplementationID kLayoutControlDataImpl{0xFF0346};
constexpr ImplementationID kTabOrderDataImpl{0xFF0347};

// The page an item lies on, through its containers; kInvalidUID for none.
UID pageOf(const ModelState& state, UID item) {
    for (int depth = 0; depth < 1000; ++depth) {  // a damaged chain never loops
        if (state.page(item)) return item;
        const ItemRecord* record = state.item(item);
        if (!record) return kInvalidUID;
        item = record->parent;
    }
    return kInvalidUID;
}

class LayoutControlData final : public CTSUnknown<ILayoutControlData> {
public:
    using CTSUnknown::CTSUnknown;
    UID GetPage() const override {
        const auto selection = activeSelection();
        const DocumentStore* store = selection ? storeOf(selection->Document()) : nullptr;
        if (!store) return kInvalidUID;
        const std::vector<UID> items = selection->LiveItems();
        const UID page = items.empty() ? kInvalidUID : pageOf(store->state(), items.front());
        if (page != kInvalidUID) return page;
        const std::vector<UID> pages = store->state().pageOrder();
        return pages.empty() ? kInvalidUID : pages.front();
    }
    UIDRef GetSpreadRef() const override {
        const UID page = GetPage();
        const auto selection = activeSelection();
        const DocumentStore* store = selection ? storeOf(selection->Document()) : nullptr;
        const PageRecord* record = store ? store->state().page(page) : nullptr;
        return record ? UIDRef{selection->Document(), record->spread} : UIDRef{};
    }
};

void collectFields(const ModelState& state, const std::vector<UID>& items, std::vector<UID>& fields) {
    for (const UID uid : items) {
        const ItemRecord* item = state.item(uid);
        if (!item) continue;
        if (item->item.kind == hostdoc::ItemKind::Button)
            fields.push_back(uid);
        else
            collectFields(state, item->children, fields);
    }
}

class TabOrderData final : public ModelPart<ITabOrderData> {
public:
    using ModelPart::ModelPart;
    std::int32_t CountFields(UID page) const override {
        return static_cast<std::int32_t>(fields(page).size());
    }
    UID GetNthField(UID page, std::int32_t index) const override {
        const std::vector<UID> found = fields(page);
        return index >= 0 && static_cast<std::size_t>(index) < found.size()
                   ? found[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }

private:
    std::vector<UID> fields(UID page) const {
        const ModelState* state = content();
        const PageRecord* record = state ? state->page(page) : nullptr;
        std::vector<UID> found;
        if (record && record->spread == uid()) collectFields(*state, record->items, found);
        return found;
    }
};

}  // namespace

bool registerLayoutViewParts() {
    return registerPart<LayoutControlData>(kLayoutControlDataImpl) &&
           registerPart<TabOrderData>(kTabOrderDataImpl) &&
           defineClass(kLayoutViewBoss, {{ILayoutControlData::kDefaultIID, kLayoutControlDataImpl}}) &&
           defineClass(kSpreadBoss, {{ITabOrderData::kDefaultIID, kTabOrderDataImpl}});
}

}  // namespace model
