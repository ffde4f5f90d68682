/*
 * Sets up a Windows critical section and asks for a spin count of 500 where the system exports the
 * call for that.
 */
#include "kivclient/ListLock.h"

namespace kivclient {
namespace {

using SpinCountProc = DWORD(WINAPI*)(LPCRITICAL_SECTION, DWORD);

constexpr DWORD kSpinCount = 500;

// Looked up once in the process: not every system offers it.
SpinCountProc spinCountProc() {
    static const SpinCountProc procedure = [] {
        HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
        return kernel ? reinterpret_cast<SpinCountProc>(GetProcAddress(kernel, "SetCriticalSectionSpinCount"))
                      : nullptr;
    }();
    return procedure;
}

}  // namespace

CriticalSectionLock::CriticalSectionLock() {
    InitializeCriticalSection(&section_);
    // The section must be initialised before this call; where the export is absent, the lock works
    // without it.
    if (SpinCountProc setSpinCount = spinCountProc()) setSpinCount(&section_, kSpinCount);
}

CriticalSectionLock::~CriticalSectionLock() { DeleteCriticalSection(&section_); }

}  // namespace kivclient
