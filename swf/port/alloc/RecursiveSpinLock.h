#pragma once

#include <windows.h>

#include <atomic>

namespace vantry_alloc {

// A lock a thread may take again while it holds it: an arena operation re-enters its own
// arena's lock, and the pool's locks must work before any other synchronisation is set up.
class RecursiveSpinLock {
public:
    constexpr RecursiveSpinLock() = default;

    void Lock();
    // Takes the lock only when that needs no waiting.
    bool TryLock();
    void Unlock();

private:
    std::atomic<long> flag_{0};
    long count_ = 0;
    std::atomic<DWORD> owner_{0};
};

// Holds a lock for the life of a scope.
class SpinLockHolder {
public:
    explicit SpinLockHolder(RecursiveSpinLock& lock) : lock_(lock) { lock_.Lock(); }
    ~SpinLockHolder() { lock_.Unlock(); }
    SpinLockHolder(const SpinLockHolder&) = delete;
    SpinLockHolder& operator=(const SpinLockHolder&) = delete;

private:
    RecursiveSpinLock& lock_;
};

}  // namespace vantry_alloc
