// Start-up, shut-down and unloading of loaded plug-ins.
#include "Host.h"
#include "HostLog.h"
#include "PluginLoader.h"

namespace lintel {

void startUp(Host& host, PluginRecord& record) {
    // Starts as kFalse and is set only when StartUp returns, so an exception cannot leave it
    // looking like success.
    bool16 started = kFalse;
    const auto session = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(host.session()));
    if (!guardedCall("the start-up of " + record.file, [&] { started = record.plugin->StartUp(session); })) {
        record.error = "start-up threw";
    } else if (!started) {
        record.error = "start-up answered no";
    }
    // Tests the error text, not the call's result, so both failures take the same way out.
    if (!record.error.empty()) {
        // Loaded but not started: nothing of it is called again but shut-down.
        record.state = kLintelPluginNotStarted;
        host.classes().withdraw(record.id());
        host.withdrawFromLiveBosses(record.id());
        hostLog().note("not started " + record.file + ": " + record.error);
        return;
    }
    record.state = kLintelPluginStarted;
    hostLog().note("started " + record.file);
}

// The result of the guarded call is not used: a plug-in whose shut-down throws is still marked
// stopped, and the others can go on shutting down.
void shutDown(PluginRecord& record) {
    guardedCall("the shut-down of " + record.file, [&] { record.plugin->ShutDown(); });
    record.state = kLintelPluginStopped;
    hostLog().note("shut down " + record.file);
}

void unload(PluginRecord& record) {
    // Clearing the handle lets a second call do nothing. The plug-in pointer goes with it, as its
    // code leaves with the module.
    if (record.module) FreeLibrary(record.module);
    record.module = nullptr;
    record.plugin = nullptr;
}

}  // namespace lintel
