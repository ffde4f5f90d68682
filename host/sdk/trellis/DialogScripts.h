#pragma once

// The modal scripts tests queue per dialog (trellis/inspect/Dialogs.h).
#include "lintel/ids.h"
#include "trellis/inspect/Dialogs.h"

#include <cstdint>

namespace trellis {

class Dialog;

void queueDialogScript(PluginID plugin, std::uint32_t viewID, const TrellisDialogAction* actions,
                       std::int32_t count);
std::int32_t pendingDialogScripts();
void clearDialogScripts();
// Runs the first script queued for the dialog's view, each action as the user
// would take it, with the thread's messages handled after each; false when
// none was queued.
bool runDialogScript(Dialog& dialog, PluginID plugin, std::uint32_t viewID);

}  // namespace trellis
