#pragma once

#include <windows.h>

#include <vector>

namespace zelui::ui {

// The top-level windows whose parent is `owner`, other than `except`, in z-order.
std::vector<HWND> OwnedTopLevelWindows(HWND owner, HWND except);

}  // namespace zelui::ui
