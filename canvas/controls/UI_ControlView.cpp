/*
 * Holds the state that controls share, namely undetermined, down and focus flags, and condenses it
 * into the bit mask that drawing code reads. The setters return early when nothing changes, so a
 * repaint is requested just for real changes. GetDrawState is computed afresh on each call from
 * these flags and the node's hover, disabled and focus state.
 */
#include "canvas_controls/UI_ControlView.h"

#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

UI_ControlView::UI_ControlView() { SetName("UI_ControlView"); }

UI_ControlView::~UI_ControlView() = default;

void UI_ControlView::SetUndetermined() {
    if (undetermined_) return;
    undetermined_ = true;
    Invalidate(nullptr);
    // Called after the flag is set, so an override that asks IsUndetermined gets the new answer.
    UndeterminedChanged();
}

void UI_ControlView::ClearUndetermined() {
    if (!undetermined_) return;
    undetermined_ = false;
    Invalidate(nullptr);
    UndeterminedChanged();
}

void UI_ControlView::SetDownState(bool down) {
    if (downState_ == down) return;
    downState_ = down;
    Invalidate(nullptr);
}

void UI_ControlView::SetWantsFocus(bool wants) {
    if (wantsFocus_ == wants) return;
    wantsFocus_ = wants;
    Invalidate(nullptr);
}

void UI_ControlView::SetSuppressFocusDrawing(bool suppress) {
    if (suppressFocusDrawing_ == suppress) return;
    suppressFocusDrawing_ = suppress;
    Invalidate(nullptr);
}

// A capture held by a descendant counts as this control's own, so pressing an inner part does not
// remove the hover look of the whole.
bool UI_ControlView::OwnsCapture(const InputCapture& capture) {
    const CountedRef<UI_Node> owner = capture.GetOwner();
    return owner && (owner.get() == this || owner->IsDescendantOf(this));
}

void UI_ControlView::NotifyChanged() {
    UI_ControlChangedMessage message(this);
    changedHandlers_.Send(message);
}

// The bits are combined, not ranked: a disabled control under the pointer reports both bits, and
// the drawing code decides which one wins.
int UI_ControlView::GetDrawState() {
    int state = 0;
    if (downState_) state |= kDrawDown;
    if (IsHovered(false)) {
        state |= kDrawHovered;
        // While a press runs elsewhere, passing over this control is no hover.
        const UI_NodeManager* manager = UI_NodeManager::Get();
        if (manager && manager->HasCapture() && !OwnsCapture(*manager->GetCapture())) state &= ~kDrawHovered;
    }
    if (IsDisabled()) state |= kDrawDisabled;
    if (HasFocus(false)) state |= kDrawFocused;
    // Removes focus from the drawn state alone; the control still has the focus.
    if (suppressFocusDrawing_) state &= ~kDrawFocused;
    return state;
}

}  // namespace zelui::ui
