// The library's three exports and the test control; everything else is reached through the
// interfaces it registers with the host.
#include "vantryport/InjectedFailures.h"
#include "vantryport/VantryLibrary.h"

extern "C" {

KIVInt32 KIV_CALL VantryGetVersion() { return vantry::kVantryVersion; }

KIVInt32 KIV_CALL VantryInitialize(KIVAcquireProc acquire) { return vantry::StartVantry(acquire); }

void KIV_CALL VantryTerminate() { vantry::StopVantry(); }

void KIV_CALL VantryTest_FailNthCall(KIVInt32 kind, KIVInt32 n) { vantry::FailNthInjectableCall(kind, n); }

KIVInt32 KIV_CALL VantryTest_CallCount(KIVInt32 kind) { return vantry::InjectableCallCount(kind); }
}
