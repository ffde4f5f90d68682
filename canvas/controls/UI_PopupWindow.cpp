/*
 * Manages a popup window that closes when the user presses, scrolls or activates elsewhere.
 * `UI_PopupParent` holds the window, while the window points back to its owner through `owner_`.
 * Events that should close it go through `CloseThroughOwner` to the owner's `ClosePopup`, which
 * drops the reference and hides the window. An owner that is destroyed first calls `ForgetOwner`,
 * so the window does not reach back to it.
 */
#include "canvas_controls/UI_PopupWindow.h"

namespace zelui::ui {

namespace {

constexpr int kDeactivated = 2;

UI_PopupWindow* enclosingPopup(UI_Node* node) {
    for (; node; node = node->GetParentNode())
        if (auto* popup = dynamic_cast<UI_PopupWindow*>(node)) return popup;
    return nullptr;
}

}  // namespace

UI_PopupParent::~UI_PopupParent() {
    if (openPopup_) openPopup_->ForgetOwner();
}

void UI_PopupParent::SetOpenPopup(UI_PopupWindow* window) {
    // The member is changed before the old window is hidden, so a close request raised by the
    // hiding finds the new window there. Setting the same window again hides nothing.
    CountedRef<UI_PopupWindow> previous = std::move(openPopup_);
    openPopup_ = CountedRef<UI_PopupWindow>(window);
    if (previous && previous.get() != window) previous->SetVisible(false);
}

void UI_PopupParent::ClosePopup() {
    CountedRef<UI_PopupWindow> closing = std::move(openPopup_);
    openPopup_ = CountedRef<UI_PopupWindow>();
    // Someone else may still hold the window; it leaves the screen either way.
    if (closing) closing->SetVisible(false);
}

UI_PopupWindow::UI_PopupWindow(UI_PopupParent* owner, zelui::drawbot::SupplierInterface* supplier)
    : OS_PopupWindow(supplier), owner_(owner) {
    SetName("UI_PopupWindow");
    if (UI_NodeManager* manager = UI_NodeManager::Get())
        filterRegistration_ = std::make_shared<UI_NodeManager::AddAndRemoveMouseEventFilterNode>(*manager, this);
}

UI_PopupWindow::~UI_PopupWindow() { filterRegistration_.reset(); }

void UI_PopupWindow::CloseThroughOwner() {
    // `ClosePopup` may drop the last other reference, so this one keeps the window alive until the
    // call returns.
    CountedRef<UI_PopupWindow> held(this);
    if (owner_) owner_->ClosePopup();
}

bool UI_PopupWindow::FilterMouseEvent(UI_Node* target, const MouseEvent& event) {
    // The nearest popup around the target is compared, so a press in a popup nested inside this
    // one closes it too. The event still goes on to its target.
    if ((event.kind == kMousePress || event.kind == kMouseWheel) && enclosingPopup(target) != this)
        CloseThroughOwner();
    return false;
}

bool UI_PopupWindow::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (event.kind != kMousePress) return false;
    CloseThroughOwner();
    return true;
}

bool UI_PopupWindow::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    if (event.kind != kKeyDown) return false;
    CloseThroughOwner();
    return true;
}

bool UI_PopupWindow::OnActivate(int state) {
    if (state == kDeactivated) CloseThroughOwner();
    return OS_PopupWindow::OnActivate(state);
}

}  // namespace zelui::ui
