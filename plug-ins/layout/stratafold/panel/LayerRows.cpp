/*
 * Keeps the row views of a list box, the texts of its list data and the layer reference in each
 * row in step, so that one index means the same layer in all three. Rows can be added only at the
 * end, so a list fills from index 0 upward, and surplus rows are trimmed from the end. Showing a
 * row reuses the view at that index where there is one, and both paths then set the eye and pencil
 * cells and redraw. Nothing is cached here: each call queries the list box again.
 */
#include "panel/LayerRows.h"

#include "ids.h"
#include "lintel/CommandData.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ViewResources.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "trellis/IControlData.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/WIconSuiteButtonView.h"

namespace stratafold {
namespace {

constexpr std::uint32_t kNormalRowView = 1200, kSmallRowView = 1400;

// Rows are made while their list shows, so their observers attach as a shown
// panel's do; parents first, and children first when they go.
void attachObservers(ITSUnknown* widget, bool attach) {
    // A widget without panel data has no children to visit, which ends the recursion.
    const InterfacePtr<IPanelControlData> children(widget, IPanelControlData::kDefaultIID);
    const InterfacePtr<IObserver> observer(widget, IObserver::kDefaultIID);
    if (observer && attach) observer->AutoAttach();
    for (std::int32_t i = 0; children && i < children->Length(); ++i)
        attachObservers(children->GetWidget(i), attach);
    if (observer && !attach) observer->AutoDetach();
}

// Null when the list data is missing or doesn't hold TSString entries.
IListControlDataOf<TSString>* textsOf(ITSUnknown* listBox) {
    const InterfacePtr<IListControlData> data(listBox, IListControlData::kDefaultIID);
    return dynamic_cast<IListControlDataOf<TSString>*>(data.get());  // the list box holds it
}

void setSwitch(ITSUnknown* row, WidgetID column, bool on) {
    const InterfacePtr<IPanelControlData> children(row, IPanelControlData::kDefaultIID);
    if (children) showSwitch(children->FindWidget(column), on);
}

}  // namespace

std::int32_t rowCount(ITSUnknown* listBox) {
    const InterfacePtr<IPanelControlData> rows(listBox, IPanelControlData::kDefaultIID);
    return rows ? rows->Length() : 0;
}

ITSUnknown* rowAt(ITSUnknown* listBox, std::int32_t index) {
    const InterfacePtr<IPanelControlData> rows(listBox, IPanelControlData::kDefaultIID);
    return rows ? rows->GetWidget(index) : nullptr;
}

bool showRow(ITSUnknown* listBox, std::int32_t index, const RowState& state) {
    const InterfacePtr<IPanelControlData> rows(listBox, IPanelControlData::kDefaultIID);
    const InterfacePtr<IListBoxController> controller(listBox, IListBoxController::kDefaultIID);
    const InterfacePtr<IControlView> list(listBox, IControlView::kDefaultIID);
    IListControlDataOf<TSString>* texts = textsOf(listBox);
    // The row count itself passes as the append case; anything above it would leave a gap. With 3
    // rows, 0 to 2 reuse a row, 3 makes one and 4 returns false.
    if (!rows || !controller || !list || !texts || index < 0 || index > rows->Length()) return false;
    ITSUnknown* row = rows->GetWidget(index);
    if (!row) {
        const std::uint32_t resource = list->GetWidgetID() == kSmallRowsListWidget ? kSmallRowView : kNormalRowView;
        const InterfacePtr<IControlView> made(
            static_cast<IControlView*>(CreateViewFromResource(PluginID(kStratafoldPluginID), resource, IControlView::kDefaultIID)));
        // Both failures return before a text is added, so texts and row views stay equal in
        // number.
        if (!made || !rows->AddWidget(made.get())) return false;
        const double height = controller->GetRowHeight();
        TSRect frame = made->GetFrame();
        // Only top and bottom are replaced; at a row height of 12, index 3 spans 36 to 48.
        frame.top = index * height;
        frame.bottom = frame.top + height;
        made->SetFrame(frame);
        texts->Add(state.name, IListControlData::kEnd, kFalse);
        row = made.get();
        // The reference is set before the observers attach, so they never attach to a row without
        // its layer.
        if (const InterfacePtr<IUIDData> reference(row, kLayerReferenceIID); reference) reference->Set(state.layer);
        attachObservers(row, true);
    } else {
        // A reused row keeps its observers attached; only its layer and text change.
        if (const InterfacePtr<IUIDData> reference(row, kLayerReferenceIID); reference) reference->Set(state.layer);
        texts->Replace(index, state.name, kFalse);
    }
    setRowSwitches(row, state.visible, state.locked);
    if (const InterfacePtr<IControlView> view(row, IControlView::kDefaultIID); view) view->Invalidate();
    return true;
}

void removeRowsFrom(ITSUnknown* listBox, std::int32_t index) {
    const InterfacePtr<IPanelControlData> rows(listBox, IPanelControlData::kDefaultIID);
    IListControlDataOf<TSString>* texts = textsOf(listBox);
    if (!rows || index < 0) return;
    // Going backwards keeps the lower indexes valid: with 5 rows and index 2, rows 4, 3 and 2 go
    // in that order.
    for (std::int32_t last = rows->Length() - 1; last >= index; --last) {
        attachObservers(rows->GetWidget(last), false);
        rows->RemoveWidget(last);
        if (texts) texts->Remove(last, kFalse);
    }
    if (const InterfacePtr<IControlView> list(listBox, IControlView::kDefaultIID); list) list->Invalidate();
}

void showSwitch(ITSUnknown* cell, bool on) {
    const InterfacePtr<ITriStateControlData> state(cell, ITriStateControlData::kDefaultIID);
    // Set without notifying, because the column's observer changes the layer when a cell is
    // clicked.
    if (state) state->SetState(on ? ITriStateControlData::kSelected : ITriStateControlData::kDeselected, kTrue, kFalse);
    const InterfacePtr<IControlView> view(cell, IControlView::kDefaultIID);
    if (!view) return;
    if (auto* icon = dynamic_cast<WIconSuiteButtonView*>(view.get())) {
        // Any cell other than the eye gets the padlock art, so pass only eye or pencil cells.
        if (view->GetWidgetID() == kEyeWidget)
            icon->CommonInit(PluginID(kHostArtPlugin), on ? kEyeIcon : kNoIcon);
        else
            icon->CommonInit(PluginID(kStratafoldPluginID), on ? kPadlockIcon : kBlankIcon);
    }
    view->Invalidate();
}

void setRowSwitches(ITSUnknown* row, bool visible, bool locked) {
    setSwitch(row, kEyeWidget, visible);
    setSwitch(row, kPencilWidget, locked);
}

}  // namespace stratafold
