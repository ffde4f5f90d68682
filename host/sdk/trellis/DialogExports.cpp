// Trellis.dll's exports for tests' modal scripts.
#include "Dialog.h"
#include "DialogScripts.h"
#include "trellis/inspect/Dialogs.h"

void TrellisQueueDialogScript(std::uint32_t plugin, std::uint32_t viewID, const TrellisDialogAction* actions,
                              std::int32_t count) {
    // The plug-in arrives as a plain number and becomes a PluginID here. A null actions pointer or
    // a count of zero still queues a script, one that takes no action on the dialog it is run for.
    trellis::queueDialogScript(PluginID(plugin), viewID, actions, count);
}

std::int32_t TrellisPendingDialogScripts() { return trellis::pendingDialogScripts(); }

void TrellisClearDialogScripts() { trellis::clearDialogScripts(); }

std::int32_t TrellisOpenDialogCount() { return trellis::openDialogCount(); }

ITSUnknown* TrellisDialogOfWindow(HWND window) { return trellis::dialogViewOfWindow(window); }
