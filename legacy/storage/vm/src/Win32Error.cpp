/*
 * Turns Win32 error numbers into the library's results.
 */
#include "Win32Error.h"

namespace brkvm {

namespace {
constexpr DWORD kLastPassedThrough = 88;
}

Result mapWin32Error(DWORD error) {
    if (error <= kLastPassedThrough) return Result::fromCode(static_cast<uint16_t>(error));
    if (error == ERROR_OPEN_FAILED) return VMError::OpenFailed;
    if (error == ERROR_DISK_FULL) return VMError::DiskFull;
    return VMError::Other;
}

Result lastWin32Error() {
    // The number has to be read before another Win32 call can replace it; a 0 becomes Other below.
    const Result error = mapWin32Error(GetLastError());
    return error ? error : VMError::Other;
}

}  // namespace brkvm
