/*
 * Turns one press on a hot number into a single gesture that ends in a commit or a restore. The
 * callbacks share dragging_, which moves and wheel steps set and the end reads to tell a click
 * from a drag. Each looks the number up afresh, as it may be gone.
 */
#include "HotTextNumberCapture.h"

#include "canvas_controls/ControlHelpers.h"

#include <cmath>

namespace zelui::ui {

CountedRef<UI_HotTextNumber> HotTextNumberCapture::GetOwnerNumber() const {
    return CountedRef<UI_HotTextNumber>(CheckedControlCast<UI_HotTextNumber>(GetOwner().get()));
}

void HotTextNumberCapture::OnBegin() {
    CountedRef<UI_HotTextNumber> owner = GetOwnerNumber();
    if (!owner) return;
    startValue_ = owner->GetValue();
    startDecimalPlaces_ = owner->GetDecimalPlaces();
    owner->NotifyInteractionBegin();
}

bool HotTextNumberCapture::OnMouseEvent(const MouseEvent& event) {
    CountedRef<UI_HotTextNumber> owner = GetOwnerNumber();
    if (!owner) return false;
    if (event.kind == kMouseMove) {
        const PointT<float>& previous = CurrentEvent().position;
        // Window y grows downwards, so it is subtracted: from (10, 10) to (12, 9) gives 2 - (-1) =
        // 3.
        const double amount = double(event.position.x - previous.x) - double(event.position.y - previous.y);
        if (!dragging_) {
            const PointT<float>& press = InitialEvent().position;
            const float moved = (event.position.x - press.x) - (event.position.y - press.y);
            // Net distance from the press, so 20 right and 20 down is 0. Moves spent here are not
            // made up later: at one pixel each, the fourth steps by 1, not 4.
            dragging_ = std::fabs(moved) >= kDeadZone;
        }
        if (amount != 0 && dragging_) {
            owner->StepNumber(event.modifiers, true, amount);
            owner->NotifyInteractionUpdate(event.modifiers);
        }
        return true;
    }
    if (event.kind == kMouseWheel && event.wheelSteps != 0) {
        // Also keeps OnEnd from opening the editor.
        dragging_ = true;
        owner->StepNumber(event.modifiers, true, event.wheelSteps);
        owner->NotifyInteractionUpdate(event.modifiers);
        return true;
    }
    return false;
}

void HotTextNumberCapture::OnEnd() {
    CountedRef<UI_HotTextNumber> owner = GetOwnerNumber();
    if (!owner) return;
    if (!IsCancelled()) {
        owner->NotifyInteractionCommit();
        owner->NotifyChanged();
        if (!dragging_) owner->BeginEditing();
    } else {
        // Restored before the update goes out, so listeners read the start value.
        owner->SetValue(startValue_);
        owner->NotifyInteractionUpdate(0);
        owner->NotifyInteractionCancel();
    }
    // Needed after a commit too, since steps with Control can widen the decimals.
    owner->SetDecimalPlaces(startDecimalPlaces_);
}

bool HotTextNumberCapture::AdjustCursor(const PointT<float>& point, std::uint8_t modifiers) {
    CountedRef<UI_HotTextNumber> owner = GetOwnerNumber();
    if (!owner || !owner->AdjustCursor(owner.get(), point, modifiers))
        SetControlCursor(UI_HotTextNumber::kDragCursor);
    return true;
}

}  // namespace zelui::ui
