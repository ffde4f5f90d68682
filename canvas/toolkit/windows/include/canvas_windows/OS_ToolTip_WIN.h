#pragma once

#include "canvas_nodes/UI_ToolTipManager.h"

#include <windows.h>

namespace zelui::ui {

// A tip on show as a Win32 tool-tip window, topmost and tracking, owned by the
// node's window.
class OS_ToolTip_WIN : public UI_ToolTip {
public:
    // Reports "Unknown tool tip error." when the window or its tool cannot be made.
    OS_ToolTip_WIN(const std::u16string& text, UI_Node* node);
    ~OS_ToolTip_WIN() override;

    HWND GetWindow() const { return window_; }

private:
    HWND window_ = nullptr;
};

// The tip maker the node manager shows tips with.
UI_ToolTip* MakeToolTip(const std::u16string& text, UI_Node* node);

}  // namespace zelui::ui
