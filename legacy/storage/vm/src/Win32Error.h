#pragma once

#include "brkvm/Result.h"

#include <windows.h>
#include <stdint.h>

namespace brkvm {

// The library's result code for a Win32 error number: small numbers pass
// through, a few have codes of their own, everything else is Other.
Result mapWin32Error(DWORD error);

// mapWin32Error of GetLastError(), never 0: a failed call that left no error
// number still reports a failure.
Result lastWin32Error();

}  // namespace brkvm
