// The beep is real (Wine sounds nothing without a sound card) and counted,
// as a headless test cannot hear it.
#include "lintel/SystemBeep.h"

#include "lintel/inspect/Beeps.h"

#include <windows.h>

#include <atomic>

namespace {
std::atomic<std::int32_t> beeps{0};
}

void SystemBeep() {
    MessageBeep(MB_OK);
    ++beeps;
}

std::int32_t LintelBeepCount() { return beeps.load(); }
