#include "Win32Error.h"

#include "brkvm/VMErrors.h"

namespace brkvm {

namespace {
constexpr DWORD kLastPassedThrough = 88;
}

uint16_t mapWin32Error(DWORD error) {
    if (error <= kLastPassedThrough) return static_cast<uint16_t>(error);
    if (error == ERROR_OPEN_FAILED) return VM_ERR_OPEN;
    if (error == ERROR_DISK_FULL) return VM_ERR_DISK_FULL;
    return VM_ERR_OTHER;
}

uint16_t lastWin32Error() {
    const uint16_t code = mapWin32Error(GetLastError());
    return code == VM_OK ? VM_ERR_OTHER : code;
}

}  // namespace brkvm
