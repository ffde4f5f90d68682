/*
 * Reads the page size and draws the guard word once per process under the global lock, and ends
 * the process when a caller reports corruption.
 */
#include "ProcessParameters.h"

#include "RecursiveSpinLock.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace vantry_alloc {
namespace {

constexpr uintptr_t kGuardPattern = 0x5A17C3E8u;

constinit RecursiveSpinLock globalLock;
constinit ProcessParameters parameters;
std::atomic<bool> parametersSet{false};

}  // namespace

RecursiveSpinLock& GlobalLock() { return globalLock; }

const ProcessParameters& Parameters() {
    if (parametersSet.load(std::memory_order_acquire)) return parameters;
    SpinLockHolder holder(globalLock);
    if (parameters.guard == 0) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        parameters.pageSize = info.dwPageSize;
        // Setting bit 3 keeps the guard from being zero: if the XOR gives 5, masking leaves 0 and
        // the result is 8.
        parameters.guard = ((GetTickCount() ^ kGuardPattern) & ~uintptr_t{7}) | 8;
        // Stored last, with release order, so a thread that reads true without the lock also sees
        // both fields.
        parametersSet.store(true, std::memory_order_release);
    }
    return parameters;
}

void AbortOnCorruption(const char* message, const void* address) {
    std::fprintf(stderr, message, address);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace vantry_alloc
