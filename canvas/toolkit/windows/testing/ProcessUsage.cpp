/*
 * Reads the memory committed by the current process from its PagefileUsage counter, in bytes, at
 * each call.
 */
#include "testing/ProcessUsage.h"

#include <windows.h>
#include <psapi.h>

namespace windows_testing {

std::size_t privateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

}  // namespace windows_testing
