/*
 * Implements a button that keeps a visible down state apart from its stored value, 0 or 1. Space
 * shows a preview on key down and triggers on key up, while a left press either triggers at once
 * or starts a capture that takes over the drag. Trigger settles the down state, and
 * NotifyButtonChanged then copies it into the value and tells the handlers. Losing the focus
 * during a Space press undoes the preview.
 */
#include "canvas_controls/UI_Button.h"

#include "ButtonInputCapture.h"
#include "canvas_controls/ControlHelpers.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

namespace {

constexpr std::uint32_t kKeySpace = 1;
constexpr std::uint32_t kKeyEscape = 6;
constexpr float kRepeatInterval = 0.05f;

}  // namespace

UI_Button::UI_Button() {
    SetName("UI_Button");
    SetValue(0);
}

UI_Button::~UI_Button() = default;

void UI_Button::SetValue(int value) {
    // Read before the state is cleared, because leaving the undetermined state needs a repaint
    // even when the number stays the same.
    const bool wasUndetermined = IsUndetermined();
    ClearUndetermined();
    const bool changed = value != value_;
    value_ = value;
    if (wasUndetermined || changed) {
        Invalidate(nullptr);
        SetDownState(value == 1);
        return;
    }
    // A press can change the down state without touching the value, so setting the same value
    // again still brings the two into line.
    if (GetDownState() != (value == 1)) SetDownState(value == 1);
}

void UI_Button::SetSpringLoaded(bool springLoaded) {
    if (springLoaded_ == springLoaded) return;
    springLoaded_ = springLoaded;
    Invalidate(nullptr);
}

void UI_Button::SetDefaultAppearance(bool defaultAppearance) {
    if (defaultAppearance_ == defaultAppearance) return;
    defaultAppearance_ = defaultAppearance;
    Invalidate(nullptr);
}

bool UI_Button::SetCornerRadius(float radius) { return SetFloatAndInvalidate(*this, cornerRadius_, radius); }

bool UI_Button::SetStrokeSizes(float ordinary, float asDefault) {
    return SetFloatPairAndInvalidate(*this, strokeSize1_, strokeSize2_, ordinary, asDefault);
}

bool UI_Button::SetDownOffset(const PointT<float>& offset) {
    return SetPointAndInvalidate(*this, downOffset_, offset);
}

bool UI_Button::SetContentOffset(const PointT<float>& offset) {
    return SetPointAndInvalidate(*this, contentOffset_, offset);
}

PointT<float> UI_Button::FaceOffset(int drawState) const {
    if (!(drawState & kDrawDown)) return contentOffset_;
    return {contentOffset_.x + downOffset_.x, contentOffset_.y + downOffset_.y};
}

void UI_Button::NotifyButtonChanged(std::uint8_t modifiers) {
    // The value is taken from the down state, so a caller must settle that state first.
    SetValue(GetDownState() ? 1 : 0);
    UI_ButtonChangedMessage message(this, modifiers);
    changedHandlers_.Send(message);
}

void UI_Button::Trigger(bool newDownState, std::uint8_t modifiers) {
    if (IsDisabled()) return;
    ClearUndetermined();
    // A spring-loaded button ends up whatever state is asked for, so its change message goes out
    // with the value 0.
    SetDownState(springLoaded_ ? false : newDownState);
    NotifyButtonChanged(modifiers);
}

bool UI_Button::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (IsDisabled() || event.kind != kMousePress || event.button != kButtonLeft) return false;
    // A handler of any message below may let go of the button.
    CountedRef<UI_Button> self(this);
    if (changeFocusOnClick) TakeFocus();
    if (springLoaded_) SetDownState(false);
    if (notificationOnMouseDown) {
        // A press on a raised button makes it down and reports 1 at once, with no capture to
        // follow.
        const bool newState = !GetDownState();
        SetDownState(newState);
        Trigger(newState, event.modifiers);
        return true;
    }
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager) return false;
    // The capture gets the repeat interval of 0.05 when interaction handlers are attached, and
    // zero otherwise.
    manager->StartCapture(
        new ButtonInputCapture(event, this, HasInteractionHandlers() ? kRepeatInterval : 0.0f));
    return true;
}

bool UI_Button::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    if (IsDisabled()) return false;
    if ((event.kind == kKeyDown || event.kind == kKeyUp) && event.IsKeyWithModifiers(kKeyEscape, 0)) {
        YieldFocus();
        // The key counts as unhandled even though it gave up the focus, so the caller can still
        // act on Escape.
        return false;
    }
    if (!event.IsKey(kKeySpace)) return false;
    if (event.kind == kKeyDown) {
        // A held key repeats, and taking the repeats would flip the preview again and overwrite
        // the remembered state. Caps Lock alone does not disqualify the key.
        if (event.repeat || (event.modifiers & ~kModifierCapsLock) != 0) return false;
        // Kept because the next line changes the down state to the preview, after which the
        // starting state could not be read back.
        spacePressFrom_ = GetDownState();
        SetDownState(springLoaded_ ? true : !GetDownState());
        return true;
    }
    if (event.kind != kKeyUp) return false;
    // The key-up ends the press its key-down began, toggling from the state
    // that key-down found, as the release of a click does; a key-up whose
    // key-down this button never took still triggers a button that is down.
    bool newState = true;
    if (spacePressFrom_) {
        // From a raised button the key down stores false, so the key up triggers with true and the
        // value becomes 1. The next press stores true and gives 0.
        newState = !*spacePressFrom_;
        spacePressFrom_.reset();
    } else if (GetDownState()) {
        newState = true;
    } else {
        return false;
    }
    CountedRef<UI_Button> self(this);
    Trigger(springLoaded_ ? true : newState, event.modifiers);
    // The interaction messages follow the change here and come as a complete set of begin, update
    // and commit, since a key press has no drag to spread them over.
    NotifyInteractionBegin();
    NotifyInteractionUpdate(event.modifiers);
    InteractionScope scope(*this);
    scope.Commit();
    return true;
}

void UI_Button::OnFocusChanged() {
    UI_InteractiveControlView::OnFocusChanged();
    // With the focus gone the key up may not arrive here, so a pending press is put back to its
    // starting state without a trigger. Nothing is done while the focus remains.
    if (!spacePressFrom_ || HasFocus(true)) return;
    SetDownState(*spacePressFrom_);
    spacePressFrom_.reset();
}

void DrawButtonBackground(Drawbot& drawbot, int drawState, bool withFrame, bool drawnAsDefault,
                          float strokeSize, const RectF& rect, const PointT<float>& contentOffset,
                          DrawButtonFace* face, const ColorOverrideMap* overrides, bool reducedSides) {
    // Keeps the clip and antialias changes made below from outlasting this call.
    SurfaceStateScope state(drawbot);
    drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
    UI_Node::ClipToRect(drawbot, rect);
    const float half = strokeSize * 0.5f;
    // A rectangle used up by its own stroke draws nothing: a width of 2 with a stroke of 2 loses 1
    // on either side.
    if (InsetByMargins(rect, {half, half, half, half}).IsEmpty()) return;
    SideFlags sides;
    sides.left = !reducedSides;
    DrawThemedButtonFrame(drawbot, rect, contentOffset, drawState, withFrame, drawnAsDefault, sides,
                          overrides, face);
}

}  // namespace zelui::ui
