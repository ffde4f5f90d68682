#include "RecursiveSpinLock.h"

namespace vantry_alloc {
namespace {

// Spinning threads give up their time slice this often, so a holder that was preempted can run.
constexpr unsigned kSpinsBeforeYield = 64;

}  // namespace

bool RecursiveSpinLock::TryLock() {
    const DWORD self = GetCurrentThreadId();
    if (flag_.load(std::memory_order_relaxed) == 0 && flag_.exchange(1, std::memory_order_acquire) == 0) {
        owner_.store(self, std::memory_order_relaxed);
        count_ = 1;
        return true;
    }
    if (owner_.load(std::memory_order_relaxed) != self) return false;
    ++count_;
    return true;
}

void RecursiveSpinLock::Lock() {
    for (unsigned failures = 1; !TryLock(); ++failures) {
        if (failures % kSpinsBeforeYield == 0) SleepEx(0, FALSE);
    }
}

void RecursiveSpinLock::Unlock() {
    if (--count_ > 0) return;
    owner_.store(0, std::memory_order_relaxed);
    // A release store is enough to hand the lock on; an exchange would also fence, and every
    // unlock of a contended arena paid for it.
    flag_.store(0, std::memory_order_release);
}

}  // namespace vantry_alloc
