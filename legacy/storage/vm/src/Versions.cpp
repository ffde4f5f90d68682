/*
 * Reports which Windows family the program runs on, and the library's fixed revision number.
 */
#include "brkvm/BRKVM32CJK.h"

namespace {

constexpr uint32_t kRevision = 0x0207FFFF;

enum : uint16_t { kWin32s = 2, kWindowsNT = 3, kOtherWindows = 4 };

}  // namespace

extern "C" {

uint16_t VMAPI VMGetSystemVersion(void) {
    OSVERSIONINFOA version{};
    // GetVersionExA recognises the structure by its size, so this has to be set before the call.
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExA(&version)) return kOtherWindows;
    if (version.dwPlatformId == VER_PLATFORM_WIN32s) return kWin32s;
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) return kWindowsNT;
    return kOtherWindows;
}

uint32_t VMAPI VMRevision(void) { return kRevision; }

}  // extern "C"
