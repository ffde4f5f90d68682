// The library's three exports; everything else is reached through the interfaces it registers
// with the host.
#include "vantryport/VantryLibrary.h"

extern "C" {

KIVInt32 KIV_CALL VantryGetVersion() { return vantry::kVantryVersion; }

KIVInt32 KIV_CALL VantryInitialize(KIVAcquireProc acquire) { return vantry::StartVantry(acquire); }

void KIV_CALL VantryTerminate() { vantry::StopVantry(); }
}
