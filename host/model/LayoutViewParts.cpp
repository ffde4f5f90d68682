// Where the front layout view stands in its document, the tab order of a
// spread's form fields, and the form-field plug-in's set-tab-order command
// (class 0x14528), one undoable step told to the spread's observers. The view
// shows the page of the first selected item, or the document's first page
// when nothing is selected. Fields go in tab order as they lie on their page,
// nested ones where their container lies, until the command sets the page's
// order; fields added since follow the set ones as they lie.
#include "ActiveSelection.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/ISubject.h"
#include "lintel/inspect/LayoutViewRequests.h"

#include <algorithm>
#include <set>

namespace model {

bool registerLayoutViewParts();
bool registerLayoutViewDrawingParts();
bool registerLayoutPreferenceParts();

namespace {

constexpr ImplementationID kLayoutControlDataImpl{0xFF0346};
constexpr ImplementationID kTabOrderDataImpl{0xFF0347};
constexpr ImplementationID kSetTabOrderCommandImpl{0xFF0348};
constexpr ImplementationID kSetTabOrderCmdDataImpl{0xFF0349};

// The page an item lies on, through its containers; kInvalidUID for none.
UID pageOf(const ModelState& state, UID item) {
    for (int depth = 0; depth < 1000; ++depth) {  // a damaged chain never loops
        // The page test comes first, so a page's own UID gives itself. In the test document item
        // 31 climbs to group 30 and then to page 11, while a UID that is neither page nor item
        // ends the climb with none.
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
        // A first item that lies on no page is treated like an empty selection, and the document's
        // first page is shown. Only the first item counts, even when others lie on another page.
        if (page != kInvalidUID) return page;
        const std::vector<UID> pages = store->state().pageOrder();
        return pages.empty() ? kInvalidUID : pages.front();
    }
    UIDRef GetSpreadRef() const override {
        const UID page = GetPage();
        const auto selection = activeSelection();
        const DocumentStore* store = selection ? storeOf(selection->Document()) : nullptr;
        // Without a document or a page record the result is an empty UIDRef, so callers must check
        // it before using its database.
        const PageRecord* record = store ? store->state().page(page) : nullptr;
        return record ? UIDRef{selection->Document(), record->spread} : UIDRef{};
    }
    void Reset(std::int32_t value) override {
        const InterfacePtr<ILayoutViewRequests> requests(Boss(), ILayoutViewRequests::kDefaultIID);
        if (requests) requests->Add({kLayoutViewReset, value, kInvalidUID});
    }
    std::int32_t CountShownSpreads() const override {
        return static_cast<std::int32_t>(shownSpreads().size());
    }
    // The list is rebuilt here and in CountShownSpreads, so with no list set an index holds only
    // until the selection changes. An index outside the list gives kInvalidUID.
    UID GetShownSpread(std::int32_t index) const override {
        const std::vector<UID> shown = shownSpreads();
        return index >= 0 && static_cast<std::size_t>(index) < shown.size()
                   ? shown[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }
    // The UIDs are copied, without a look at the document. A null pointer or a count of zero or
    // less empties the list, which makes the view follow the selection's spread again.
    void ShowSpreads(const UID* spreads, std::int32_t count) override {
        shown_.assign(spreads, spreads + (spreads && count > 0 ? count : 0));
    }

private:
    std::vector<UID> shownSpreads() const {
        if (!shown_.empty()) return shown_;
        const UIDRef spread = GetSpreadRef();
        return spread.uid == kInvalidUID ? std::vector<UID>{} : std::vector<UID>{spread.uid};
    }

    std::vector<UID> shown_;
};

// Depth first, so a container's fields come before the item after it. A button ends the descent,
// and UIDs without a record are passed over.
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

std::vector<UID> fieldsAsTheyLie(const ModelState& state, UID page) {
    std::vector<UID> fields;
    if (const PageRecord* record = state.page(page)) collectFields(state, record->items, fields);
    return fields;
}

// The listed fields first, in their order; then the page's others as they are.
std::vector<UID> ordered(const std::vector<UID>& first, const std::vector<UID>& all) {
    // A listed field that is no longer among the page's is dropped, so a stored order may outlive
    // its fields. With {d} first and {c, d} on the page the result is {d, c}.
    std::vector<UID> result;
    for (const UID field : first)
        if (std::find(all.begin(), all.end(), field) != all.end()) result.push_back(field);
    for (const UID field : all)
        if (std::find(result.begin(), result.end(), field) == result.end()) result.push_back(field);
    return result;
}

// The stored order is matched with the page's present fields at each read, so adding or removing a
// field needs no change to tabOrders.
std::vector<UID> fieldsInTabOrder(const ModelState& state, UID page) {
    const std::vector<UID> fields = fieldsAsTheyLie(state, page);
    const auto set = state.tabOrders.find(page);
    return set == state.tabOrders.end() ? fields : ordered(set->second, fields);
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
        // A spread answers only for its own pages: one that belongs to another spread counts as
        // having no fields, as does a UID with no page record.
        return record && record->spread == uid() ? fieldsInTabOrder(*state, page) : std::vector<UID>();
    }
};

class SetTabOrderCmdData final : public CTSUnknown<ISetTabOrderCmdData> {
public:
    using CTSUnknown::CTSUnknown;
    void Set(const UIDRef& document, UID spread, UID page, const UID* fields, std::int32_t count) override {
        document_ = document;
        spread_ = spread;
        page_ = page;
        fields_.assign(fields, fields + (fields && count > 0 ? count : 0));
    }

    // Public because SetTabOrderCommand::Do reads them directly after casting to this class.
    UIDRef document_;
    UID spread_, page_;
    std::vector<UID> fields_;
};

class SetTabOrderCommand final : public Command {
public:
    using Command::Command;

protected:
    // The checks come before edit(), so a refused command leaves the tab orders as they were and
    // sets the global error code.
    void Do() override {
        const InterfacePtr<ISetTabOrderCmdData> given(Boss(), ISetTabOrderCmdData::kDefaultIID);
        // The cast holds because registerLayoutViewParts gives kSetTabOrderCmdBoss this class for
        // the interface; another implementation there would break it.
        const auto* data = static_cast<const SetTabOrderCmdData*>(given.get());
        DocumentStore* store = data ? storeOf(data->document_.database) : nullptr;
        if (!store) return TSSetGlobalErrorCode(kFailure);
        const ModelState& state = store->state();
        const PageRecord* page = state.page(data->page_);
        if (!page || page->spread != data->spread_) return TSSetGlobalErrorCode(kFailure);
        const std::vector<UID> fields = fieldsAsTheyLie(state, data->page_);
        // A set keeps one of each UID, so {c, c} has size 1 against 2 and is refused.
        const std::set<UID> listed(data->fields_.begin(), data->fields_.end());
        if (listed.size() != data->fields_.size()) return TSSetGlobalErrorCode(kFailure);
        for (const UID field : data->fields_)
            if (std::find(fields.begin(), fields.end(), field) == fields.end())
                return TSSetGlobalErrorCode(kFailure);
        // A partial list is filled up to the whole page before it is stored. The rest follow as
        // they lie, not in the order set earlier: with a, b, c on the page and c, b, a stored,
        // giving {b} stores b, a, c.
        store->edit().tabOrders[data->page_] = ordered(data->fields_, fields);
        // Kept only after success; DoNotify tells nobody while database_ is null.
        database_ = data->document_.database;
        spread_ = data->spread_;
    }

    void DoNotify() override {
        if (!database_) return;
        const InterfacePtr<ISubject> subject(
            static_cast<ISubject*>(database_->Instantiate(spread_, kSubjectIID)));
        if (subject) subject->ModelChange(kTabOrderChangedMessage, ITabOrderData::kDefaultIID, this);
    }

    TSString CreateName() override { return TSString(L"Set Tab Order"); }

private:
    IDataBase* database_ = nullptr;
    UID spread_;
};

}  // namespace

// The chain stops at the first failure and returns false. Each part here is registered before the
// class that names it is defined.
bool registerLayoutViewParts() {
    return registerLayoutViewDrawingParts() && registerLayoutPreferenceParts() &&
           registerPart<LayoutControlData>(kLayoutControlDataImpl) &&
           registerPart<TabOrderData>(kTabOrderDataImpl) &&
           defineClass(kLayoutViewBoss, {{ILayoutControlData::kDefaultIID, kLayoutControlDataImpl}}) &&
           defineClass(kSpreadBoss, {{ITabOrderData::kDefaultIID, kTabOrderDataImpl}}) &&
           registerPart<SetTabOrderCmdData>(kSetTabOrderCmdDataImpl) &&
           registerPart<SetTabOrderCommand>(kSetTabOrderCommandImpl) &&
           defineClass(kSetTabOrderCmdBoss, {{kCommandIID, kSetTabOrderCommandImpl},
                                             {ISetTabOrderCmdData::kDefaultIID, kSetTabOrderCmdDataImpl}});
}

}  // namespace model
