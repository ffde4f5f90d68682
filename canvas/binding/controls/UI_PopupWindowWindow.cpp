/*
 * Turns outside mouse events, clicks, keys and deactivation into calls of Dismiss, the common way
 * out. Dismiss has the owner report the end, hides the window and then returns the keyboard focus
 * to the window remembered in savedFocus. The owner is a plain pointer that may be cleared at any
 * time, so it is checked before use.
 */
#include "canvas_eve_controls/UI_PopupWindowWindow.h"

#include "canvas_eve_controls/PopupKeys.h"
#include "canvas_eve_controls/PopupPlacement.h"
#include "canvas_eve_controls/UI_PopupWindow.h"

namespace zeladameve::controls {

using zelui::ui::CountedRef;

namespace {

constexpr int kDeactivated = 2;

}  // namespace

UI_PopupWindowWindow::UI_PopupWindowWindow(UI_PopupWindow* owner, zelui::drawbot::SupplierInterface* supplier)
    : OS_PopupWindow(supplier), owner_(owner) {
    SetName("UI_PopupWindowWindow");
    if (zelui::ui::UI_NodeManager* manager = zelui::ui::UI_NodeManager::Get())
        filterRegistration_ = std::make_unique<zelui::ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode>(*manager, this);
}

UI_PopupWindowWindow::~UI_PopupWindowWindow() { filterRegistration_.reset(); }

void UI_PopupWindowWindow::Dismiss(bool cancel) {
    // Hiding the window deactivates it, which asks for a dismissal again.
    if (dismissing_) return;
    // Closing the owner runs listeners that may drop the last other reference to this window.
    CountedRef<UI_PopupWindowWindow> held(this);
    // Taken out before anything else runs, so one opening's focus window is used once at most.
    HWND focus = savedFocus;
    savedFocus = nullptr;
    {
        // The flag falls when the block is left, also by an exception; otherwise a failed
        // dismissal would block all later ones.
        struct Dismissing {
            bool& flag;
            explicit Dismissing(bool& flag) : flag(flag) { flag = true; }
            ~Dismissing() { flag = false; }
        } dismissing(dismissing_);
        if (owner_) owner_->Close(cancel);
        SetVisible(false);
    }
    // The remembered window may have gone while the pop-up was open.
    if (!focus || !IsWindow(focus)) return;
    PostMessageW(focus, WM_SETFOCUS, 0, 0);
    zelui::controls::HandleOSFocusLoss(focus, this);
    SetFocus(focus);
}

bool UI_PopupWindowWindow::FilterMouseEvent(zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& event) {
    if (!IsVisible()) return false;
    if (target && (target == this || target->IsDescendantOf(this))) return false;
    // A release over the owner is spared, because the click that opened the pop-up ends there and
    // would close it again at once.
    const bool releaseAway =
        event.kind == zelui::ui::kMouseRelease && target != static_cast<zelui::ui::UI_Node*>(owner_);
    if (!zelui::controls::IsPressOrWheel(event) && !releaseAway) return false;
    Dismiss();
    return true;
}

bool UI_PopupWindowWindow::OnMouseEvent(zelui::ui::UI_Node*, const zelui::ui::MouseEvent& event) {
    if (event.kind != zelui::ui::kMousePress && event.kind != zelui::ui::kMouseRelease) return false;
    Dismiss();
    return true;
}

bool UI_PopupWindowWindow::OnKeyEvent(zelui::ui::UI_Node*, zelui::ui::KeyboardEvent& event) {
    const zelui::controls::PopupKeyAction action = zelui::controls::PopupKeyActionOf(event);
    if (action == zelui::controls::PopupKeyAction::None) return false;
    // Enter passes false and so commits; Escape passes true.
    Dismiss(action == zelui::controls::PopupKeyAction::Cancel);
    return true;
}

bool UI_PopupWindowWindow::OnActivate(int state) {
    // Dismiss defaults to cancel = false, so losing the activation commits.
    if (state == kDeactivated) Dismiss();
    return OS_PopupWindow::OnActivate(state);
}

bool UI_PopupWindowWindow::ProcessOSEvent(zelui::ui::OS_Event& event) {
    // The application losing the activation is left to the window's default: the
    // deactivation itself dismisses the pop-up.
    if (event.message == WM_ACTIVATEAPP) return true;
    return OS_PopupWindow::ProcessOSEvent(event);
}

}  // namespace zeladameve::controls
