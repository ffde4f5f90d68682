/*
 * Runs a button whose pop-up is a window of its own holding one content view. RunPopupMenu
 * measures, places, shows and activates that window; when the window is dismissed it calls back
 * into Close, which reports the result and restores the button, while hiding stays with the
 * window. The button owns the window by counted reference and the window points back plainly, so
 * the destructor has to cut that link.
 */
#include "canvas_eve_controls/UI_PopupWindow.h"

#include "canvas_controls/UI_ControlView.h"
#include "canvas_eve_controls/PopupKeys.h"
#include "canvas_eve_controls/PopupPlacement.h"
#include "canvas_eve_controls/UI_PopupWindowWindow.h"

#include <windows.h>

#include <cmath>
#include <functional>

namespace zeladameve::controls {

using zelui::ui::CountedRef;

namespace {

constexpr float kNoPictureWidth = 20, kNoPictureHeight = 15;

}  // namespace

UI_PopupWindow::UI_PopupWindow() : self_(std::make_shared<UI_PopupWindow*>(this)) { SetName("UI_PopupWindow"); }

// The shared block is still alive while this body runs, so nulling the address in it makes a
// content handler fired meanwhile return early.
UI_PopupWindow::~UI_PopupWindow() {
    *self_ = nullptr;
    if (!window_) return;
    // Comes before hiding: hiding deactivates the window, and the dismissal that follows would
    // otherwise call Close on a button being destroyed.
    window_->ForgetOwner();
    window_->SetVisible(false);
}

void UI_PopupWindow::MeasureContent() {
    if (!content_) return;
    const zelui::ui::RectF bounds = content_->GetBounds(false);
    // Rounded up so that no fraction is cut off: a width of 100.2 gives 101.
    contentWidth_ = static_cast<int>(std::ceil(bounds.width));
    contentHeight_ = static_cast<int>(std::ceil(bounds.height));
}

void UI_PopupWindow::MakeWindow() {
    window_ = CountedRef<UI_PopupWindowWindow>(new UI_PopupWindowWindow(this, zelui::controls::FindSupplier(this)));
    window_->acceptsFocus = AcceptsFocus();
}

void UI_PopupWindow::SetContent(zelui::ui::UI_Node* content) {
    if (content_.get() == content) return;
    // A window opened before any content, or holding an older one, takes the new one.
    if (content_ && window_) window_->RemoveChild(content_.get());
    content_ = CountedRef<zelui::ui::UI_Node>(content);
    MeasureContent();
    // With null content the old view is already out of the window, and the last measured size
    // stays.
    if (!content_) return;
    if (!window_) MakeWindow();
    window_->AddChild(content_.get());
    HookContentControls(*content_);
    window_->SetWindowRect(zelui::controls::PlacePopupBelow(*this, contentWidth_, contentHeight_));
}

// Descends through plain views and stops at the first control on each branch; views inside a
// control are not visited.
void UI_PopupWindow::HookContentControls(zelui::ui::UI_Node& node) {
    for (const CountedRef<zelui::ui::UI_Node>& child : node.Children()) {
        auto* control = dynamic_cast<zelui::ui::UI_ControlView*>(child.get());
        if (!control) {
            HookContentControls(*child);
            continue;
        }
        const std::weak_ptr<UI_PopupWindow*> self = self_;
        control->AddChangedHandler(std::make_shared<std::function<void(zelui::ui::UI_ControlChangedMessage&)>>(
            [self](zelui::ui::UI_ControlChangedMessage&) {
                const std::shared_ptr<UI_PopupWindow*> owner = self.lock();
                if (!owner || !*owner) return;
                // The counted copy keeps the window alive through Dismiss even if a listener lets
                // the button go.
                CountedRef<UI_PopupWindowWindow> window = (*owner)->window_;
                if (window && window->IsVisible()) window->Dismiss();
            }));
    }
}

void UI_PopupWindow::RunPopupMenu(std::uint8_t) {
    if (open_) return;
    CountedRef<UI_PopupWindow> held(this);
    // Placing the window may already move the focus to it.
    HWND hadFocus = GetFocus();
    savedToolTip_ = GetToolTip();
    SetToolTip(u"");
    SetDownState(true);
    MeasureContent();
    const zelcore::geom::RectL rect = zelui::controls::PlacePopupBelow(*this, contentWidth_, contentHeight_);
    if (!window_) MakeWindow();
    window_->SetWindowRect(rect);
    // Set before listeners run and the window shows, so a nested call returns at once and an early
    // dismissal can still close.
    open_ = true;
    NotifyInteractionBegin();
    if (!window_->acceptsFocus) window_->savedFocus = hadFocus;
    if (content_) content_->SetVisible(true);
    window_->SetVisible(true);
    window_->Activate();
    if (window_->acceptsFocus && content_) content_->TakeFocus();
}

void UI_PopupWindow::Close(bool cancel) {
    if (!open_) return;
    CountedRef<UI_PopupWindow> held(this);
    // Cleared first, so that a second Close caused by the listeners or the focus change does
    // nothing.
    open_ = false;
    zelui::controls::ReportPopupEnd(*this, cancel);
    Invalidate(nullptr);
    TakeFocus();
    SetToolTip(savedToolTip_);
    SetDownState(false);
}

zelui::ui::RectF UI_PopupWindow::IdealSize() {
    zelui::drawbot::ImageInterface* picture = RequestPicture();
    const float width = picture ? float(picture->GetWidth()) : kNoPictureWidth;
    const float height = picture ? float(picture->GetHeight()) : kNoPictureHeight;
    // The button's own divider setting and the picture pop-up's copy of it are set
    // together, so the divider's room is the only one that can apply.
    const float extra = GetDrawDivider() ? 20.0f : 0.0f;
    // Without a picture but with a divider this is 20 + 10 + 20 = 50 wide and 15 + 6 = 21 high.
    return {0, 0, width + 10 + extra, height + 6};
}

}  // namespace zeladameve::controls
