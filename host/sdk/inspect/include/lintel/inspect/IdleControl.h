#pragma once

// Host-only: the host's idle time runs on a virtual clock that only tests (the
// harness's Clock) and `brivane` advance; nothing runs by itself.
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {

// The virtual time in milliseconds since the host started.
LINTEL_API std::uint64_t LintelIdleNow();

// Moves the clock on by the milliseconds, running every installed task when
// its run falls due, in time order (tasks due at the same moment in the order
// they were installed). Answers how many runs there were. A task answering 0
// runs again one millisecond later; runs per call are bounded (100,000).
LINTEL_API std::int32_t LintelAdvanceIdleClock(std::uint64_t milliseconds);

// The idle flags tasks are asked with (IdleFlags in lintel/IIdleTask.h);
// changing them makes tasks waiting for a change due at once.
LINTEL_API void LintelSetIdleFlags(std::uint32_t flags);

// The time check given to each run: it answers `slices` times that time is
// left (one millisecond each), then 0. A negative count: time never runs out.
// Default: never runs out.
LINTEL_API void LintelSetIdleTimeChecks(std::int32_t slices);

// Installed tasks, in installation order: the name (UTF-8, valid until the
// next call) and the time of the next run (UINT64_MAX while it waits for a
// flag change or runs no more).
LINTEL_API std::int32_t LintelIdleTaskCount();
LINTEL_API const char* LintelIdleTaskAt(std::int32_t index, std::uint64_t* nextRun);
}
