/*
 * Reaches the Buttons panel's state list from outside it and turns the rows chosen there into
 * state numbers. The panel leads to its state lists section, that to the list now visible, and
 * each row widget carries its state in IStateData. The delete, content and duplicate calls collect
 * those numbers through SelectedStates and leave the document work to StateOperations. Eye lookups
 * start from a widget inside a list and climb to the list box first.
 */
#include "StateList.h"

#include "StateOperations.h"
#include "lintel/CreateObject.h"
#include "lintel/IFormFields.h"
#include "panel/ButtonsPanelIDs.h"
#include "trellis/IDragDropManagerState.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"
#include "trellis/IWidgetUtilities.h"

namespace knobwell {

namespace {

template <class I>
InterfacePtr<I> queryUtils() {
    // The reference QueryUtils hands back passes to the InterfacePtr, which releases it.
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
}

}  // namespace

InterfacePtr<ITSUnknown> QueryButtonsPanelView() {
    const auto panels = queryUtils<IPanelUtils>();
    return InterfacePtr<ITSUnknown>(panels ? panels->QueryPanelByWidgetID(kButtonsPanelWidget, kBossIID)
                                           : nullptr);
}

InterfacePtr<ITSUnknown> QueryShownStateList(ITSUnknown* panel) {
    const auto panels = queryUtils<IPanelUtils>();
    const InterfacePtr<IPanelControlData> widgets(panel, IPanelControlData::kDefaultIID);
    if (!panels || !widgets) return {};
    const InterfacePtr<IPanelControlData> section(widgets->FindWidget(kStateListsWidget),
                                                  IPanelControlData::kDefaultIID);
    // The section holds several lists; the visible child is the one meant, and it comes uncounted,
    // so the return below queries kBossIID for a reference of its own.
    ITSUnknown* shown = section ? panels->GetVisibleChild(section.get()) : nullptr;
    return shown ? InterfacePtr<ITSUnknown>(shown, kBossIID) : InterfacePtr<ITSUnknown>();
}

ITSUnknown* StateRowAt(ITSUnknown* list, std::int32_t row) {
    const InterfacePtr<IPanelControlData> rows(list, IPanelControlData::kDefaultIID);
    // Both bounds are checked before GetWidget: with three rows, -1 and 3 both give null.
    return rows && row >= 0 && row < rows->Length() ? rows->GetWidget(row) : nullptr;
}

std::int32_t StateOfRow(ITSUnknown* list, std::int32_t row) {
    // The number is read from the row widget itself, not worked out from its index.
    const InterfacePtr<IStateData> data(StateRowAt(list, row), IStateData::kDefaultIID);
    return data ? data->GetState() : kNoRowState;
}

std::vector<std::int32_t> SelectedStates(ITSUnknown* panel) {
    const auto list = QueryShownStateList(panel);
    const InterfacePtr<IListBoxController> controller(list.get(), IListBoxController::kDefaultIID);
    if (!controller) return {};
    // The first call, without a buffer, only asks how many rows are selected; the second fills the
    // buffer, and the resize trims it to what was really written.
    std::vector<std::int32_t> rows(static_cast<std::size_t>(controller->GetSelected(nullptr, 0)));
    rows.resize(static_cast<std::size_t>(controller->GetSelected(rows.data(), std::int32_t(rows.size()))));
    std::vector<std::int32_t> states;
    // Rows that carry no state are left out, so the result can be shorter than the selection.
    for (const std::int32_t row : rows)
        if (const std::int32_t state = StateOfRow(list.get(), row); state != kNoRowState) states.push_back(state);
    return states;
}

// Not while a drop is changing the document: a second edit waits for it.
bool CanDeleteSelectedStates(ITSUnknown* panel) {
    return panel && !IsDragDropManagerBusy() && CanDeleteStates(SelectedStates(panel));
}

ErrorCode DeleteSelectedStates(ITSUnknown* panel) {
    // A null panel reports kSuccess, just as DeleteStates does for an empty selection.
    return panel ? DeleteStates(SelectedStates(panel)) : kSuccess;
}

bool SelectedStatesHaveContent(ITSUnknown* panel) { return panel && AnyStateHasContent(SelectedStates(panel)); }

bool CanAddNewState(ITSUnknown* panel) { return panel && CanAddState(); }

ErrorCode AddStatesForSelection(ITSUnknown* panel) {
    // Only the number of chosen rows matters here: two chosen rows ask for two new states.
    return panel ? DuplicateStates(SelectedStates(panel)) : kSuccess;
}

InterfacePtr<ITSUnknown> QueryEnclosingStateList(ITSUnknown* widget) {
    if (!widget) return {};
    // The widget is tested first, so passing the list box itself returns it and not some list box
    // further out.
    if (const InterfacePtr<IListBoxController> own(widget, IListBoxController::kDefaultIID); own)
        return InterfacePtr<ITSUnknown>(widget, kBossIID);
    const InterfacePtr<IWidgetParent> parent(widget, IWidgetParent::kDefaultIID);
    const InterfacePtr<ITSUnknown> controller(parent ? parent->QueryParentFor(IListBoxController::kDefaultIID)
                                                     : nullptr);
    return controller ? InterfacePtr<ITSUnknown>(controller.get(), kBossIID) : InterfacePtr<ITSUnknown>();
}

InterfacePtr<IControlView> FindEyeOfState(ITSUnknown* from, std::int32_t state) {
    const auto list = QueryEnclosingStateList(from);
    const InterfacePtr<IPanelControlData> rows(list.get(), IPanelControlData::kDefaultIID);
    if (!rows) return {};
    // Rows are matched by the state they carry, and the first match ends the search, even when
    // that row has no eye cell and the result is empty.
    for (std::int32_t n = 0; n < rows->Length(); ++n) {
        const InterfacePtr<IStateData> data(rows->GetWidget(n), IStateData::kDefaultIID);
        if (!data || data->GetState() != state) continue;
        const InterfacePtr<IPanelControlData> cells(rows->GetWidget(n), IPanelControlData::kDefaultIID);
        return InterfacePtr<IControlView>(cells ? cells->FindWidget(kStateEyeWidget) : nullptr,
                                          IControlView::kDefaultIID);
    }
    return {};
}

}  // namespace knobwell
