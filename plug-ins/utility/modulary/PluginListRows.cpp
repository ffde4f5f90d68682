/*
 * Keeps a list box in step with the plug-ins that pass the filter. Each row exists twice under one
 * index: as a text in the list data and as a widget in the panel data, so both sides are added to
 * and cut back together. FilteredRows picks the rows, and ShowRows writes them over the old ones;
 * the caller's `shown` vector remembers between calls which plug-in stands at which index.
 * ShowRowStates only refreshes rows already filled, and ClearRows empties the list box but leaves
 * `shown` to the caller.
 */
#include "PluginListRows.h"

#include "ModularyAccess.h"
#include "PluginRowWidgets.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"

namespace modulary {

std::vector<PluginRow> FilteredRows(PluginEnumerator& plugins, IPluginConfig* set,
                                    const IPluginListFilterData* filter, IPluginInfoRepository* repository) {
    std::vector<PluginRow> rows;
    if (!set || !filter || !repository) return rows;
    // The enumerator may have been run before, so it is put back to its start.
    plugins.Reset();
    PluginRow row;
    while (plugins.Next(&row.id, &row.name)) {
        if (filter->Passes(set, row.id, row.name) && repository->IsVisible(row.id, row.name) &&
            repository->IsShown(row.id, row.name))
            rows.push_back(row);
    }
    return rows;
}

namespace {

InterfacePtr<IPanelControlData> rowWidgets(ITSUnknown* listBox) {
    return InterfacePtr<IPanelControlData>(listBox, IPanelControlData::kDefaultIID);
}

// Goes from the last row down so that the indexes still to come do not shift. The observers are
// detached while the widget is still in the panel. Null widgets start the loop at -1, which ends
// it at once.
void removeRowWidgets(IPanelControlData* widgets, std::int32_t keep) {
    for (std::int32_t n = widgets ? widgets->Length() - 1 : -1; n >= keep; --n) {
        DetachRowObservers(widgets->GetWidget(n));
        widgets->RemoveWidget(n);
    }
}

// Row n of the list box, made when the list has fewer.
ITSUnknown* rowWidget(IPanelControlData* widgets, std::int32_t n) {
    // ShowRows asks for n in rising order, so at most the next row has to be made.
    if (n >= widgets->Length()) {
        const InterfacePtr<ITSUnknown> made(CreatePluginRow());
        if (!made || !widgets->AddWidget(made.get())) return nullptr;
        AttachRowObservers(made.get());
    }
    return widgets->GetWidget(n);
}

// Each row at its line, as wide as the list leaves it: once every row is in,
// the list knows whether its scroll bar takes its right edge.
void placeRows(IListBoxController* list, IPanelControlData* widgets) {
    // With a row height of 20, row 2 runs from 40 to 60.
    if (!list || !widgets) return;
    const double height = list->GetRowHeight(), width = list->GetRowWidth();
    for (std::int32_t n = 0; n < widgets->Length(); ++n)
        if (const InterfacePtr<IControlView> view(widgets->GetWidget(n), IControlView::kDefaultIID); view)
            view->SetFrame(TSRect{0, n * height, width, (n + 1) * height});
}

}  // namespace

void ShowRows(ITSUnknown* listBox, std::vector<PluginRow>& shown, std::vector<PluginRow> rows,
              IPluginConfig* set, IPluginInfoRepository* repository) {
    const InterfacePtr<IListControlDataOf<TSString>> list(listBox, IListControlData::kDefaultIID);
    const InterfacePtr<IListBoxController> selection(listBox, IListBoxController::kDefaultIID);
    const auto widgets = rowWidgets(listBox);
    if (!list) return;
    // The selection is remembered by plug-in and not by index, since a rebuild can put another
    // plug-in at the same line. The index still refers to the old rows, so it is looked up before
    // `shown` is replaced.
    PluginID selected = kInvalidPlugin;
    const std::int32_t at = selection ? selection->GetSelectedIndex() : -1;
    if (at >= 0 && at < static_cast<std::int32_t>(shown.size()))
        selected = shown[static_cast<std::size_t>(at)].id;
    const auto count = static_cast<std::int32_t>(rows.size());
    for (std::int32_t n = 0; n < count; ++n) {
        const PluginRow& row = rows[static_cast<std::size_t>(n)];
        const TSString text = userText(row.name);
        if (n < list->Length())
            list->Replace(n, text, kFalse);
        else
            list->Add(text, IListControlData::kEnd, kFalse);
        if (ITSUnknown* widget = widgets ? rowWidget(widgets.get(), n) : nullptr) {
            FillPluginViewData(RowPluginData(widget).get(), repository, set, row.id);
            ShowRowState(widget, set);
        }
    }
    // Texts left over from a longer list go here and their widgets just below, both down to the
    // same count.
    for (std::int32_t n = list->Length() - 1; n >= count; --n) list->Remove(n, kFalse);
    removeRowWidgets(widgets.get(), count);
    placeRows(selection.get(), widgets.get());
    shown = std::move(rows);
    if (!selection) return;
    // A selection left by index could now mark another plug-in. If the earlier one was filtered
    // out, no row is selected.
    selection->DeselectAll(kTrue, kFalse);
    for (std::int32_t n = 0; n < count; ++n)
        if (selected != kInvalidPlugin && shown[static_cast<std::size_t>(n)].id == selected)
            selection->Select(n, kTrue, kTrue);
}

void ShowRowStates(ITSUnknown* listBox, IPluginConfig* set) {
    const auto widgets = rowWidgets(listBox);
    for (std::int32_t n = 0; widgets && n < widgets->Length(); ++n) ShowRowState(widgets->GetWidget(n), set);
}

void ClearRows(ITSUnknown* listBox) {
    const InterfacePtr<IListControlData> list(listBox, IListControlData::kDefaultIID);
    if (list) list->Clear(kFalse);
    removeRowWidgets(rowWidgets(listBox).get(), 0);
}

}  // namespace modulary
