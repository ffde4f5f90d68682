#pragma once

// The rows of the dialog's plug-in list: the plug-ins of the repository the
// filter passes for the current set, sorted, one row each.
#include "SortedPluginEnumerator.h"
#include "modulary/ModularyInterfaces.h"

#include <vector>

class IListBoxController;
template <class T>
class IListControlDataOf;

namespace modulary {

struct PluginRow {
    PluginID id = kInvalidPlugin;
    TSString name;
};

// The rows a rebuild shows, in the enumerator's order.
std::vector<PluginRow> FilteredRows(PluginEnumerator& plugins, IPluginConfig* set,
                                    const IPluginListFilterData* filter, IPluginInfoRepository* repository);

// Shows the rows in the list box, reusing the rows there and removing the
// rest from the last down, and selects the row of the plug-in selected
// before, or none.
void ShowRows(IListControlDataOf<TSString>* list, IListBoxController* selection, std::vector<PluginRow>& shown,
              std::vector<PluginRow> rows);

}  // namespace modulary
