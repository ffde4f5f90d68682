#include "canvas_nodes/InputEvents.h"

namespace zelui::ui {

std::uint8_t ReadModifiers() {
    std::uint8_t modifiers = 0;
    if (GetKeyState(VK_MENU) & 0x8000) modifiers |= kModifierAlt;
    if (GetKeyState(VK_SHIFT) & 0x8000) modifiers |= kModifierShift;
    if (GetKeyState(VK_CONTROL) & 0x8000) modifiers |= kModifierControl;
    if (GetKeyState(VK_CAPITAL) & 0x0001) modifiers |= kModifierCapsLock;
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

bool MouseEvent::IsSingleClick(std::int32_t buttonMask) const {
    return kind == kMousePress && (buttons & buttonMask) != 0 && clickCount == 1;
}

bool MouseEvent::IsLeftDoubleClickUp() const {
    return kind == kMouseRelease && (buttons & kButtonLeft) != 0 && clickCount == 2;
}

bool MouseEvent::IsReleaseOf(const MouseEvent& press) const {
    return kind == kMouseRelease && button == press.button;
}

std::int32_t WheelStepsOf(WPARAM wParam) { return static_cast<std::int16_t>(HIWORD(wParam)) / 120; }

}  // namespace zelui::ui
