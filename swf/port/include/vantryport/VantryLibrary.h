// Start and stop of the library: the routines behind its exports, callable
// in process by tests.
#pragma once

#include "kiv/kiv_types.h"

namespace vantry {

constexpr KIVInt32 kVantryVersion = 0x10000;

// 1 when the binding client started and every offered interface is
// registered; a refused row stops the registration, keeping what was
// registered before it.
KIVInt32 StartVantry(KIVAcquireProc acquire);
// Withdraws the offered interfaces and stops the binding client; does
// nothing when it is not started.
void StopVantry();

}  // namespace vantry
