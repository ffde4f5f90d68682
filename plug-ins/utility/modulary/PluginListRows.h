#pragma once

// The rows of the dialog's plug-in list: the plug-ins of the repository the
// filter passes for the current set, sorted, one row each.
#include "SortedPluginEnumerator.h"
#include "modulary/ModularyInterfaces.h"

#include <vector>

namespace modulary {

struct PluginRow {
    PluginID id = kInvalidPlugin;
    TSString name;
};

// The rows a rebuild shows, in the enumerator's order.
std::vector<PluginRow> FilteredRows(PluginEnumerator& plugins, IPluginConfig* set,
                                    const IPluginListFilterData* filter, IPluginInfoRepository* repository);

// Shows the rows in the list box, each a row widget filled from the
// repository and the set beside its name in the list's texts (which the
// list's type-to-find searches), reusing the rows there and removing the
// rest from the last down, and selects the row of the plug-in selected
// before, or none.
void ShowRows(ITSUnknown* listBox, std::vector<PluginRow>& shown, std::vector<PluginRow> rows,
              IPluginConfig* set, IPluginInfoRepository* repository);

// What every row shows of its plug-in's state in the set, the rows kept.
void ShowRowStates(ITSUnknown* listBox, IPluginConfig* set);

// Every row and text gone, as the dialog closes.
void ClearRows(ITSUnknown* listBox);

}  // namespace modulary
