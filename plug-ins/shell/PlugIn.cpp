/*
 * Fixed answers to the host's calls, plus a stored ID, while the resource file and the
 * registrations come from state that the rest of the plug-in library fills before the host asks.
 */
#include "shell/PlugIn.h"

#include "shell/ImplementationRegistration.h"
#include "shell/ResourceFile.h"

bool16 PlugIn::StartUp(std::uint32_t) { return kTrue; }

bool16 PlugIn::ShutDown() { return kTrue; }

bool16 PlugIn::FirstQuery() { return kFalse; }

bool16 PlugIn::SecondQuery() { return kTrue; }

void PlugIn::Notify(std::uint32_t) {}

PluginID PlugIn::GetPluginID() const { return id_; }

void PlugIn::SetPluginID(PluginID id) { id_ = id; }

BVFile PlugIn::GetResourceFile() const {
    const WResourceAccess access(plugin_shell::resourceFileInfo());
    return access.GetResourceFile();
}

// Uses the ID passed in, not id_, so it does not depend on an earlier SetPluginID.
void PlugIn::RegisterImplementations(PluginID id, std::uint32_t) { plugin_shell::registerChains(id); }
