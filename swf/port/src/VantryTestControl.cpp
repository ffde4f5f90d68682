// The test control of the library's test variant; the shipped library has neither these exports
// nor the counting behind them.
#include "vantryport/InjectedFailures.h"

extern "C" {

void KIV_CALL VantryTest_FailNthCall(KIVInt32 kind, KIVInt32 n) { vantry::FailNthInjectableCall(kind, n); }

KIVInt32 KIV_CALL VantryTest_CallCount(KIVInt32 kind) { return vantry::InjectableCallCount(kind); }
}
