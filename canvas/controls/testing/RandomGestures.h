#pragma once

#include "testing/ControlTesting.h"

#include <random>

namespace controls_testing {

// Input as a user gives it, with Shift and Control held, and at random: presses,
// releases, moves, arrow keys, typed letters, wheel turns and right clicks.
class GestureTest : public ControlWindowTest {
protected:
    static WPARAM KeysFor(std::uint8_t modifiers) {
        return ((modifiers & kModifierShift) ? MK_SHIFT : 0) | ((modifiers & kModifierControl) ? MK_CONTROL : 0);
    }

    void ClickWith(POINT at, std::uint8_t modifiers) {
        SetModifierKeys(modifiers);
        Press(at, KeysFor(modifiers));
        Release(at, KeysFor(modifiers));
        SetModifierKeys(0);
    }

    void WheelAt(POINT at, int notches) {
        ClientToScreen(Handle(), &at);
        PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        Pump();
    }

    // One random gesture at `at`, in client coordinates; letters come from the
    // first `letters` of the alphabet.
    void RandomGesture(std::mt19937& random, POINT at, int letters) {
        static const int arrows[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
        std::uint8_t modifiers = 0;
        if (random() % 4 == 0) modifiers |= kModifierShift;
        if (random() % 4 == 0) modifiers |= kModifierControl;
        SetModifierKeys(modifiers);
        switch (random() % 7) {
            case 0: Press(at, KeysFor(modifiers)); break;
            case 1: Release(at, KeysFor(modifiers)); break;
            case 2: MoveTo(at); break;
            case 3: Tap(arrows[random() % 4], modifiers); break;
            case 4: Key(WM_CHAR, 'a' + int(random() % letters)); break;
            case 5: WheelAt(at, int(random() % 7) - 3); break;
            default:
                PostMouse(WM_RBUTTONDOWN, at, MK_RBUTTON);
                PostMouse(WM_RBUTTONUP, at, 0);
        }
        SetModifierKeys(0);
    }
};

}  // namespace controls_testing
