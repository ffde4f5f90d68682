#pragma once

#include "canvas_nodes/RectT.h"

#include <windows.h>

#include <string>

namespace zelui::ui {

// What only top-level windows need besides the node operations. The order of the
// operations is kept: windows across the toolkit override them by slot.
class UI_Window {
public:
    virtual ~UI_Window() = default;
    virtual HWND GetHWND(bool create) = 0;
    // Null without a window.
    virtual HMENU GetMenu() = 0;
    virtual void SetTitle(const std::u16string& title) = 0;
    virtual bool IsMinimized() = 0;
    virtual void SetMinimized(bool minimized) = 0;
    virtual void OnDestroy() = 0;
    virtual void OnNCDestroy() = 0;
    // In screen coordinates.
    virtual zelcore::geom::RectL GetWindowRect() = 0;
    // A maximized window is restored to the rectangle rather than moved while maximized.
    virtual void SetWindowRect(const zelcore::geom::RectL& rect) = 0;
    virtual void SetWindowPosition(const zelcore::geom::PointT<long>& position) = 0;
    virtual void Activate() = 0;
};

}  // namespace zelui::ui
