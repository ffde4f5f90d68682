/*
 * Hosts the list in a window of its own and decides which input ends the opening. A mouse filter
 * sees events meant for other nodes, while the handlers take those that reach this window; all of
 * them end in CloseList, which tells the owner first and then hides the window.
 */
#include "canvas_eve_controls/UI_PicturePopupListboxWindow.h"

#include "canvas_eve_controls/PopupKeys.h"
#include "canvas_eve_controls/UI_PicturePopupListBox.h"

namespace zelui::controls {

namespace {

constexpr int kDeactivated = 2;

}  // namespace

UI_PicturePopupListboxWindow::UI_PicturePopupListboxWindow(UI_PicturePopupListBox* owner,
                                                           zelui::drawbot::SupplierInterface* supplier)
    : OS_PopupWindow(supplier), owner_(owner), container_(new zelui::ui::OS_ViewContainer(false)) {
    SetName("UI_PicturePopupListboxWindow");
    if (zelui::ui::UI_NodeManager* manager = zelui::ui::UI_NodeManager::Get())
        filterRegistration_ = std::make_unique<zelui::ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode>(*manager, this);
    container_->SetVisible(true);
    AddChild(container_.get());
}

// Unregisters while the window is still whole, so the manager cannot call the filter during the
// rest of the destruction.
UI_PicturePopupListboxWindow::~UI_PicturePopupListboxWindow() { filterRegistration_.reset(); }

void UI_PicturePopupListboxWindow::CloseList(bool cancel) {
    // Listeners run by the owner's Close may release this window, which SetVisible below still
    // needs.
    zelui::ui::CountedRef<UI_PicturePopupListboxWindow> held(this);
    // The owner is null once it has been destroyed, and the window must still hide.
    if (owner_) owner_->Close(cancel);
    SetVisible(false);
}

bool UI_PicturePopupListboxWindow::FilterMouseEvent(zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& event) {
    const bool inside = target && (target == this || target->IsDescendantOf(this));
    // The filter stays registered while the window is hidden, hence the visibility check.
    if (!inside && IsPressOrWheel(event) && IsVisible()) CloseList(false);
    // The event is not consumed, so the press that closes the list still reaches its target.
    return false;
}

bool UI_PicturePopupListboxWindow::OnMouseEvent(zelui::ui::UI_Node*, const zelui::ui::MouseEvent& event) {
    if (event.kind != zelui::ui::kMousePress && event.kind != zelui::ui::kMouseRelease) return false;
    CloseList(false);
    return true;
}

bool UI_PicturePopupListboxWindow::OnKeyEvent(zelui::ui::UI_Node*, zelui::ui::KeyboardEvent& event) {
    const PopupKeyAction action = PopupKeyActionOf(event);
    if (action == PopupKeyAction::None) return false;
    CloseList(action == PopupKeyAction::Cancel);
    return true;
}

bool UI_PicturePopupListboxWindow::OnActivate(int state) {
    // Losing activation counts as a commit. If hiding the window brings another deactivation, the
    // owner is already closed and reports nothing more.
    if (state == kDeactivated) CloseList(false);
    return OS_PopupWindow::OnActivate(state);
}

}  // namespace zelui::controls
