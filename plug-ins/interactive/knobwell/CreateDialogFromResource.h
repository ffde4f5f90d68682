#pragma once

// Dialogs of the plug-in's view resources, made by the host's dialog manager.
#include "lintel/ids.h"
#include "trellis/IDialogMgr.h"

#include <cstdint>

namespace knobwell {

// A plain dialog made from the view resource (or locale index of views) of
// the plug-in for the session's locale, counted; null when none can be made.
IDialog* CreateDialogFromResource(PluginID plugin, std::uint32_t viewID, bool16 localized);

// Makes the dialog as above and shows it modeless, in front; the host keeps it
// until the user closes it. Nothing when none can be made.
void OpenDialogFromResource(PluginID plugin, std::uint32_t viewID);

}  // namespace knobwell
