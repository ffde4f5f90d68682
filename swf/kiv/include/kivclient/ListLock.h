#pragma once

#include <windows.h>

namespace kivclient {

// The critical section of one method-table list, spinning 500 times before it
// waits where the system offers SetCriticalSectionSpinCount.
class CriticalSectionLock {
public:
    CriticalSectionLock();
    ~CriticalSectionLock();
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

    void lock() { EnterCriticalSection(&section_); }
    void unlock() { LeaveCriticalSection(&section_); }
    DWORD spinCount() const { return section_.SpinCount; }

private:
    CRITICAL_SECTION section_;
};

// For a client that one thread uses at a time.
struct NoLock {
    void lock() {}
    void unlock() {}
};

}  // namespace kivclient
