#include "PluginListRows.h"

#include "ModularyAccess.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"

namespace modulary {

std::vector<PluginRow> FilteredRows(PluginEnumerator& plugins, IPluginConfig* set,
                                    const IPluginListFilterData* filter, IPluginInfoRepository* repository) {
    std::vector<PluginRow> rows;
    if (!set || !filter || !repository) return rows;
    plugins.Reset();
    PluginRow row;
    while (plugins.Next(&row.id, &row.name)) {
        if (filter->Passes(set, row.id, row.name) && repository->IsVisible(row.id, row.name) &&
            repository->IsShown(row.id, row.name))
            rows.push_back(row);
    }
    return rows;
}

void ShowRows(IListControlDataOf<TSString>* list, IListBoxController* selection, std::vector<PluginRow>& shown,
              std::vector<PluginRow> rows) {
    if (!list) return;
    PluginID selected = kInvalidPlugin;
    const std::int32_t at = selection ? selection->GetSelectedIndex() : -1;
    if (at >= 0 && at < static_cast<std::int32_t>(shown.size())) selected = shown[static_cast<std::size_t>(at)].id;
    const auto count = static_cast<std::int32_t>(rows.size());
    for (std::int32_t n = 0; n < count; ++n) {
        const TSString text = userText(rows[static_cast<std::size_t>(n)].name);
        if (n < list->Length())
            list->Replace(n, text, kFalse);
        else
            list->Add(text, IListControlData::kEnd, kFalse);
    }
    for (std::int32_t n = list->Length() - 1; n >= count; --n) list->Remove(n, kFalse);
    shown = std::move(rows);
    if (!selection) return;
    selection->DeselectAll(kTrue, kFalse);
    for (std::int32_t n = 0; n < count; ++n)
        if (selected != kInvalidPlugin && shown[static_cast<std::size_t>(n)].id == selected)
            selection->Select(n, kTrue, kTrue);
}

}  // namespace modulary
