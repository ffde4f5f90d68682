// Failures a test may inject into the movie writer's procedures, so that what
// calls them can be shown to survive a failure at any point of a movie: the
// chosen call of a kind raises std::bad_alloc, as the writer does when memory
// runs out. Only the library's test variant (VANTRY_INJECTABLE_FAILURES)
// counts calls and has the test control; in the shipped library counting is
// nothing at all.
#pragma once

#include "kiv/kiv_types.h"

namespace vantry {

enum class InjectedCall : KIVInt32 {
    MovieModel = 0,  // a procedure of a movie, frame, clip, object, button or sound
    PortClipPath = 1,
    PortFill = 2,
};

#ifdef VANTRY_INJECTABLE_FAILURES
// Counts the call; throws std::bad_alloc when it is the one chosen.
void CountInjectableCall(InjectedCall kind);
#else
inline void CountInjectableCall(InjectedCall) {}
#endif
// The n-th call of the kind from now on fails (0: none); the count starts again.
void FailNthInjectableCall(KIVInt32 kind, KIVInt32 n);
KIVInt32 InjectableCallCount(KIVInt32 kind);

}  // namespace vantry

// The test control, exported by the test variant of Vantry.dll only.
extern "C" {
// The n-th call of the kind from now on fails (0: none); the count starts again.
void KIV_CALL VantryTest_FailNthCall(KIVInt32 kind, KIVInt32 n);
// The calls of the kind since the last VantryTest_FailNthCall of that kind.
KIVInt32 KIV_CALL VantryTest_CallCount(KIVInt32 kind);
}
