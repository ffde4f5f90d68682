/*
 * Starts and stops the plug-in in layers: the base plug-in, then the binding client, then Vantry.
 * Both take the host's acquire callback from GRUser, and a layer that fails to start keeps the
 * later ones from being started.
 */
#include "VividocPlugIn.h"

#include "kivclient/KIV_NT_NMT.h"
#include "lintel/GRUser.h"
#include "vividoc/NamedInstance.h"

extern "C" {
// Vantry's start and stop, linked by ordinal (3 and 4).
KIVInt32 KIV_CALL VantryInitialize(KIVAcquireProc acquire);
void KIV_CALL VantryTerminate();
}

bool16 KestrumClientPlugIn::StartUp(std::uint32_t hostArgument) {
    if (!PlugIn::StartUp(hostArgument)) return kFalse;
    return KIV_NT_NMT::StartKIVClient(GRUser::Instance()->GetAcquireProc()) ? kTrue : kFalse;
}

bool16 KestrumClientPlugIn::ShutDown() {
    PlugIn::ShutDown();
    // The named instance cache is dropped while the binding client is still running, before
    // StopKIVClient.
    vividoc::ForgetNamedInstanceCache();
    KIV_NT_NMT::StopKIVClient();
    return kTrue;
}

// A failed Vantry leaves the client started: shut-down stops both.
bool16 VividocPlugIn::StartUp(std::uint32_t hostArgument) {
    if (!KestrumClientPlugIn::StartUp(hostArgument)) return kFalse;
    return VantryInitialize(GRUser::Instance()->GetAcquireProc()) != 0 ? kTrue : kFalse;
}

bool16 VividocPlugIn::ShutDown() {
    KestrumClientPlugIn::ShutDown();
    VantryTerminate();
    return kTrue;
}

PLUGIN_CLASS(VividocPlugIn)
