#pragma once

// The plug-in information dialog: what each of its value fields shows of a
// row's plug-in, and opening it for a plug-in of the current set.
#include "PluginViewData.h"
#include "modulary/ConfigDialogIDs.h"

#include <utility>
#include <vector>

namespace modulary {

// Every value field with its text; "N/A" in each, and the lists empty, when
// there is no plug-in.
std::vector<std::pair<WidgetID, TSString>> PluginInfoFields(IPluginViewData* data);

// A row's data for the plug-in in the set; counted, or null.
IPluginViewData* CreatePluginViewData(PluginID id, IPluginConfig* set);

// Modal: returns once the user has closed it.
void ShowPluginInfo(PluginID id, IPluginConfig* set);
// Opens the dialog for a row's data and returns at once; the dialog holds
// the data until it goes.
void OpenPluginInfo(IPluginViewData* data);

}  // namespace modulary
