#pragma once

#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/OS_PopupWindow.h"

#include <windows.h>

#include <memory>

namespace zeladameve::controls {

class UI_PopupWindow;

// The window of an eve pop-up window: it sees every mouse event of the process
// while it exists and dismisses itself on a press or the wheel elsewhere, a
// release away from its button, a click on itself, Enter, Escape or losing the
// activation; the window that had the keyboard focus gets it back.
class UI_PopupWindowWindow : public zelui::ui::OS_PopupWindow {
public:
    UI_PopupWindowWindow(UI_PopupWindow* owner, zelui::drawbot::SupplierInterface* supplier);
    ~UI_PopupWindowWindow() override;

    bool FilterMouseEvent(zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& event) override;
    bool OnMouseEvent(zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& event) override;
    bool OnKeyEvent(zelui::ui::UI_Node* target, zelui::ui::KeyboardEvent& event) override;
    bool AcceptsFocus() override { return acceptsFocus; }
    bool OnActivate(int state) override;
    bool ProcessOSEvent(zelui::ui::OS_Event& event) override;

    // Closes the owner, hides the window and gives the focus back.
    void Dismiss(bool cancel = false);
    void ForgetOwner() { owner_ = nullptr; }

    bool acceptsFocus = false;
    HWND savedFocus = nullptr;

private:
    UI_PopupWindow* owner_;
    bool dismissing_ = false;
    std::unique_ptr<zelui::ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode> filterRegistration_;
};

}  // namespace zeladameve::controls
