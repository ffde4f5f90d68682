#include "StateListRows.h"

#include "FormFieldUIUtils.h"
#include "StateList.h"
#include "StateListSearch.h"
#include "lintel/ISubject.h"
#include "lintel/ViewResources.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/WIconSuiteButtonView.h"

#include <array>

namespace knobwell {

namespace {

constexpr PluginID kKnobwellPlugIn{0x14601};
constexpr std::int32_t kShownStates = 3;

struct RowLayout {
    WidgetID list;
    std::uint32_t rowView;
};
// One row view per thumbnail size; a list of another ID takes the small
// thumbnails', as the panel shows when nothing else is stored.
constexpr std::array<RowLayout, 4> kRowLayouts = {{
    {0x14666, 1200},
    {0x14667, 1210},
    {0x14668, 1220},
    {0x14669, 1230},
}};
constexpr std::uint32_t kDefaultRowView = 1210;

std::uint32_t rowViewOf(ITSUnknown* list) {
    const InterfacePtr<IControlView> view(list, IControlView::kDefaultIID);
    for (const RowLayout& layout : kRowLayouts)
        if (view && view->GetWidgetID() == layout.list) return layout.rowView;
    return kDefaultRowView;
}

IListControlDataOf<TSString>* namesOf(const InterfacePtr<IListControlData>& names) {
    return static_cast<IListControlDataOf<TSString>*>(names.get());
}

bool isRequired(std::int32_t state) {
    const InterfacePtr<IFormFieldUtils> rules(
        static_cast<IFormFieldUtils*>(UtilsBoss::QueryUtils(IFormFieldUtils::kDefaultIID)));
    return rules && rules->IsRequiredState(state);
}

// The selection is a button with states.
bool isButtonWithStates() {
    const auto fields = QueryFormFieldSuite();
    const auto states = QueryButtonSuite();
    return fields && states && states->HasStates();
}

// Rows come and go while the panel shows, after the host attached the
// panel's observers: a row's own (its eye's) are attached and detached with
// it, or its eye would take clicks and change nothing.
void forEachObserverIn(ITSUnknown* widget, void (*apply)(IObserver*)) {
    if (!widget) return;
    if (const InterfacePtr<IObserver> observer(widget, IObserver::kDefaultIID); observer) apply(observer.get());
    const InterfacePtr<IPanelControlData> cells(widget, IPanelControlData::kDefaultIID);
    for (std::int32_t n = 0; cells && n < cells->Length(); ++n) forEachObserverIn(cells->GetWidget(n), apply);
}

// A new row of the list's layout standing for the state, placed at its
// position, counted; null when the view cannot be made.
IControlView* createStateRow(ITSUnknown* list, std::int32_t state) {
    auto* row = static_cast<IControlView*>(
        CreateViewFromResource(kKnobwellPlugIn, rowViewOf(list), IControlView::kDefaultIID));
    if (!row) return nullptr;
    if (const InterfacePtr<IStateData> data(row, IStateData::kDefaultIID); data) data->SetState(state);
    TSRect frame = row->GetFrame();
    const double height = frame.bottom - frame.top;
    frame.top = height * StatePositionOf(state);
    frame.bottom = frame.top + height;
    row->SetFrame(frame);
    return row;
}

// Rows made earlier keep the state they were made for: the three states
// always sit at the same positions.
void showStateInRow(ITSUnknown* list, std::int32_t state, std::int32_t position) {
    const InterfacePtr<IPanelControlData> rows(list, IPanelControlData::kDefaultIID);
    const InterfacePtr<IListControlData> names(list, IListControlData::kDefaultIID);
    if (!rows || !names) return;
    const TSString name = StateDisplayName(QueryButtonSuite().get(), state);
    if (position < rows->Length()) {
        if (position < names->Length()) namesOf(names)->Replace(position, name, kFalse);
        else namesOf(names)->Add(name, IListControlData::kEnd, kFalse);
        ITSUnknown* row = rows->GetWidget(position);
        if (const InterfacePtr<IControlView> view(row, IControlView::kDefaultIID); view) view->Invalidate();
        UpdateStateEye(state, row);
        return;
    }
    const InterfacePtr<IControlView> row(createStateRow(list, state));
    if (!row || !rows->AddWidget(row.get())) return;
    forEachObserverIn(row.get(), [](IObserver* observer) { observer->AutoAttach(); });
    namesOf(names)->Add(name, IListControlData::kEnd, kFalse);
    UpdateStateEye(state, row.get());
}

void removeRowsFrom(ITSUnknown* list, std::int32_t first) {
    const InterfacePtr<IPanelControlData> rows(list, IPanelControlData::kDefaultIID);
    const InterfacePtr<IListControlData> names(list, IListControlData::kDefaultIID);
    for (std::int32_t n = rows ? rows->Length() - 1 : -1; n >= first; --n) {
        if (const InterfacePtr<IControlView> view(rows->GetWidget(n), IControlView::kDefaultIID); view)
            view->Invalidate();
        forEachObserverIn(rows->GetWidget(n), [](IObserver* observer) { observer->AutoDetach(); });
        rows->RemoveWidget(n);
    }
    for (std::int32_t n = names ? names->Length() - 1 : -1; n >= first; --n) names->Remove(n, kFalse);
}

}  // namespace

void UpdateStateEye(std::int32_t state, ITSUnknown* row) {
    const InterfacePtr<IPanelControlData> cells(row, IPanelControlData::kDefaultIID);
    const InterfacePtr<IControlView> eye(cells ? cells->FindWidget(kStateEyeWidget) : nullptr,
                                         IControlView::kDefaultIID);
    const auto states = QueryButtonSuite();
    if (!eye || !states) return;
    const bool editable = states->CanEditStates(), required = isRequired(state);
    bool16 enabled = kFalse;
    const bool shown = editable && (required || (states->HasState(state) &&
                                                 states->GetStateEnabled(state, &enabled) && enabled));
    // A fixed state's eye cannot be clicked; before the item is a button only
    // the normal row's eye can, making it one.
    if (editable != required) eye->Enable(kTrue);
    else eye->Disable();
    if (auto* icon = dynamic_cast<WIconSuiteButtonView*>(eye.get()))
        icon->SetIconResourceID(shown ? kEyeOnIcon : kEyeOffIcon);
    eye->Invalidate();
}

void RebuildStateRows(ITSUnknown* list) {
    const InterfacePtr<IListBoxController> controller(list, IListBoxController::kDefaultIID);
    const InterfacePtr<IListControlData> names(list, IListControlData::kDefaultIID);
    if (!controller || !names) return;
    const bool button = isButtonWithStates();
    const auto fields = QueryFormFieldSuite();
    if (!button && !(fields && fields->CanConvertToField(kButtonFieldKind))) {
        controller->DeselectAll(kFalse, kFalse);
        removeRowsFrom(list, 0);
        if (const InterfacePtr<IControlView> view(list, IControlView::kDefaultIID); view) view->Invalidate();
        return;
    }
    const std::int32_t active = button ? QueryButtonSuite()->GetActiveState() : kNoRowState;
    for (std::int32_t position = 0; position < kShownStates; ++position) {
        const std::int32_t state = StateAtPosition(position);
        showStateInRow(list, state, position);
        if (state == active)
            controller->Select(position, kTrue, kFalse);
        else if (controller->IsSelected(position))
            controller->Deselect(position, kTrue, kFalse);
    }
    removeRowsFrom(list, kShownStates);
}

}  // namespace knobwell
