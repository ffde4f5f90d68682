/*
 * Builds mouse events, reads the keyboard modifiers and answers small questions about clicks and
 * wheel movement. The constructor stores its arguments and marks the event as coming from a
 * message; the predicates then judge by kind, buttons and click count alone.
 */
#include "canvas_nodes/InputEvents.h"

namespace zelui::ui {

// Every mouse message reads the modifiers: the thread's key state is read once,
// since under Wine each read is a round trip to the window server.
std::uint8_t ReadModifiers() {
    BYTE keys[256] = {};
    // When the state cannot be read, no modifier is reported.
    if (!GetKeyboardState(keys)) return 0;
    std::uint8_t modifiers = 0;
    if (keys[VK_MENU] & 0x80) modifiers |= kModifierAlt;
    if (keys[VK_SHIFT] & 0x80) modifiers |= kModifierShift;
    if (keys[VK_CONTROL] & 0x80) modifiers |= kModifierControl;
    // The low bit is the toggle state, so Caps Lock counts while it is switched on, not while it
    // is held down.
    if (keys[VK_CAPITAL] & 0x01) modifiers |= kModifierCapsLock;
    return modifiers;
}

MouseEvent::MouseEvent(zelcore::geom::PointT<float> position, std::int32_t buttons, std::int32_t kind,
                       std::int32_t clickCount, std::uint8_t modifiers, const OS_Event& osEvent,
                       std::int32_t wheelSteps)
    : kind(kind),
      buttons(buttons),
      button(buttons),
      clickCount(clickCount),
      position(position),
      modifiers(modifiers),
      osEvent(osEvent),
      wheelSteps(wheelSteps),
      fromMessage(true) {}

// The mask may name several buttons; one in common is enough.
bool MouseEvent::IsSingleClick(std::int32_t buttonMask) const {
    return kind == kMousePress && (buttons & buttonMask) != 0 && clickCount == 1;
}

bool MouseEvent::IsLeftDoubleClickUp() const {
    return kind == kMouseRelease && (buttons & kButtonLeft) != 0 && clickCount == 2;
}

bool MouseEvent::IsReleaseOf(const MouseEvent& press) const {
    return kind == kMouseRelease && button == press.button;
}

// The high word is signed and a notch is 120: -240 gives -2, while 60 gives 0 because the division
// drops the remainder.
std::int32_t WheelStepsOf(WPARAM wParam) { return static_cast<std::int16_t>(HIWORD(wParam)) / 120; }

}  // namespace zelui::ui
