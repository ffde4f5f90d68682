#pragma once

namespace zelui::ui {

// The window property that leads from a window to its node.
inline constexpr wchar_t kWindowProperty[] = L"zelui::ui::OS_Window::property";

}  // namespace zelui::ui
