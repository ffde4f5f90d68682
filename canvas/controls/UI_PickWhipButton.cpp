/*
 * Runs a drag from a button and shows a line following the cursor while it lasts. A left press
 * fixes the anchor at the button's centre, starts a timer, lets the handlers fill the drag data
 * and enters `DoDragDrop`. Timer ticks move the line through `UpdateWhip`, and `Finish` undoes the
 * set-up on both the normal and the throwing path. `activeWhip` is shared by all buttons and names
 * the one now dragging.
 */
#include "canvas_controls/UI_PickWhipButton.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/UI_StateImageButtons.h"
#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

namespace {

constexpr std::int32_t kArrowCursor = 0;

UI_PickWhipButton* activeWhip = nullptr;

}  // namespace

UI_PickWhipButton::UI_PickWhipButton() : timerId_(NextControlTimerId()) { InstallNamedPictures(*this); }

UI_PickWhipButton::~UI_PickWhipButton() {
    if (activeWhip == this) activeWhip = nullptr;
}

UI_PickWhipButton* UI_PickWhipButton::GetActiveWhip() { return activeWhip; }

std::string UI_PickWhipButton::PictureNameFor(int drawState) {
    return ThemedImageName((drawState & kDrawHovered) ? "KW4_Pickwhip_R" : "KW4_Pickwhip_N");
}

bool UI_PickWhipButton::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    if (target != this || IsDisabled() || event.kind != kMousePress || event.button != kButtonLeft)
        return false;
    // A handler or the drop may let go of the button.
    CountedRef<UI_PickWhipButton> self(this);
    UI_PictureButton::OnMouseEvent(target, event);
    SetControlCursor(kArrowCursor);
    const RectF bounds = GetBounds(false);
    anchor_ = LocalToRootPoint({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    StartTimer(kWhipInterval, timerId_);
    // Cleared before the handlers run, so an exception thrown before the drop counts as no drop in
    // `Finish`.
    lastDropEffect_ = 0;
    const bool slow = event.modifiers & kModifierShift;
    std::unique_ptr<zelui::datatransfer::OS_SendData> data = zelui::datatransfer::CreateSendData();
    try {
        dragDataHandlers_.Send(self, *data);
        activeWhip = this;
        // Forgets the line of an earlier drag; the first `UpdateWhip` then has nothing to remove
        // and draws just the new line.
        ResetLine();
        SetActive(true);
        data->DoDragDrop(kAllowedEffects, &lastDropEffect_);
    } catch (...) {
        Finish(slow);
        throw;
    }
    Finish(slow);
    return true;
}

void UI_PickWhipButton::Finish(bool slow) {
    StopTimer(timerId_);
    EndWhip();
    // An effect of 0 means no target took the drop. The snap back comes after `EndWhip`, which has
    // removed the line by then.
    if (lastDropEffect_ == 0) SnapBack(slow);
    activeWhip = nullptr;
    WhipFinished();
    SetControlCursor(kArrowCursor);
    // The drag loop took the button's release, so the press would hold on; it
    // ends without a click.
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (manager && manager->GetActiveCaptureFor(this)) manager->EndCapture(true);
}

bool UI_PickWhipButton::OnTimer(std::intptr_t argument) {
    if (argument != timerId_) return UI_PictureButton::OnTimer(argument);
    UpdateWhip();
    return true;
}

}  // namespace zelui::ui
