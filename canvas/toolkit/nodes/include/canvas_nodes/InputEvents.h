#pragma once

#include "canvas_nodes/OS_Event.h"
#include "canvas_nodes/PointT.h"

#include <cstdint>
#include <vector>

namespace zelui::ui {

enum Modifiers : std::uint8_t {
    kModifierShift = 0x02,
    kModifierControl = 0x04,
    kModifierCapsLock = 0x08,
    kModifierAlt = 0x10,
};

enum MouseEventKind : std::int32_t {
    kMousePress = 1,
    kMouseRelease = 2,
    kMouseMove = 3,
    kMouseWheel = 4,
    kMouseHoverUpdate = 5,
};

enum MouseButtons : std::int32_t {
    kButtonLeft = 1,
    kButtonMiddle = 2,
    kButtonRight = 4,
};

// Shift, Control, Alt and Caps Lock as the keyboard state reports them now.
std::uint8_t ReadModifiers();

struct MouseEvent {
    MouseEvent() = default;
    MouseEvent(zelcore::geom::PointT<float> position, std::int32_t buttons, std::int32_t kind,
               std::int32_t clickCount, std::uint8_t modifiers, const OS_Event& osEvent,
               std::int32_t wheelSteps);

    bool IsSingleClick(std::int32_t buttonMask) const;
    bool IsLeftDoubleClickUp() const;
    bool IsReleaseOf(const MouseEvent& press) const;

    std::int32_t kind = 0;
    std::int32_t buttons = 0;
    std::int32_t button = 0;
    std::int32_t clickCount = 0;
    zelcore::geom::PointT<float> position;
    std::uint8_t modifiers = 0;
    OS_Event osEvent;
    std::int32_t wheelSteps = 0;
    bool fromMessage = false;
};

// The signed high word of a wheel message's wParam in whole notches, toward zero.
std::int32_t WheelStepsOf(WPARAM wParam);

enum KeyboardEventKind : std::int32_t {
    kKeyDown = 1,
    kKeyUp = 2,
    kKeyCharacter = 3,
    kKeyDeadCharacter = 4,
};

constexpr std::uint32_t kKeypadKeyBit = 0x40000000u;
constexpr std::uint32_t kCharacterKeyBit = 0x80000000u;
constexpr std::uint32_t kNoKeyCode = 0xFFFF;

class KeyboardEvent {
public:
    KeyboardEvent() = default;
    // From a key, system key, character or dead-character message.
    explicit KeyboardEvent(const OS_Event& message);

    std::uint32_t GetKey();
    bool IsKey(std::uint32_t code) { return GetKey() == code; }
    bool IsKeyWithModifiers(std::uint32_t code, std::uint8_t mods) {
        return IsKey(code) && (modifiers & ~kModifierCapsLock) == mods;
    }
    // The upper-case character of the key, as the unshifted key of the layout gives it; 0 when none.
    std::uint16_t GetCharacterKey();

    std::int32_t kind = 0;
    std::vector<char16_t> characters;
    std::int16_t virtualKey = 0;
    std::uint8_t modifiers = 0;
    std::uint8_t repeat = 0;
    OS_Event osEvent;
    std::uint16_t characterKey = 0;
    std::uint32_t keyCode = kNoKeyCode;
};

}  // namespace zelui::ui
