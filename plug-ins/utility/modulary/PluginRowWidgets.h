#pragma once

// The plug-in list's row widgets (view 2000): each shows one plug-in through
// its row data and holds the enable icon that turns the plug-in on or off.
#include "PluginViewData.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"

namespace modulary {

// A new row from the plug-in's row view, counted; null when it cannot be made.
ITSUnknown* CreatePluginRow();

// The row's plug-in data, counted; null for a widget that is no row.
InterfacePtr<IPluginViewData> RowPluginData(ITSUnknown* row);
ITSUnknown* EnableIconOf(ITSUnknown* row);      // not counted
ITSUnknown* RowOfEnableIcon(ITSUnknown* icon);  // not counted

// Whether the set enables the row's plug-in, and the icon on for a required
// or enabled plug-in, off otherwise; nobody is told.
void ShowRowState(ITSUnknown* row, IPluginConfig* set);

// The icon put to on or off without telling anybody.
void SetEnableIconQuietly(ITSUnknown* icon, bool on);

// The row's observers start or stop hearing its icon; rows made while their
// list is shown are not seen by the host's own attaching.
void AttachRowObservers(ITSUnknown* row);
void DetachRowObservers(ITSUnknown* row);

}  // namespace modulary
