#pragma once

#include <windows.h>

namespace testing_support {

// The top-level window of this process with that class and title, or null.
// Test programs share one desktop, so FindWindow could answer another
// program's window of the same name.
HWND ownTopWindow(const wchar_t* className, const wchar_t* title);

}  // namespace testing_support
