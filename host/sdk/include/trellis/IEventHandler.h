#pragma once

// A widget's event handler (interface 0x108). The host finds the deepest
// shown, enabled widget under the mouse, or the widget with the focus for
// keys, and offers it the event; an event its handler does not take goes to
// the widget's parent, and so on up to the panel.
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

enum class WidgetEventKind : std::int32_t {
    ButtonDown,   // the left button pressed
    ButtonUp,     // released; offered to the widget that had the press
    DoubleClick,  // the second press of a double click
    KeyDown,      // `key` is the virtual key
    Character,    // `key` is the UTF-16 unit typed
    // The pointer came over the widget, moved over it, or left it. Offered to
    // the deepest widget under the pointer alone, never to its parents.
    MouseEnter,
    MouseMove,
    MouseLeave,
    // The wheel turned over the widget: `wheel` as the system gives it.
    Wheel,
    // The right button pressed, as for a context menu. It is no press of the
    // left button's kind: the widget holds no pointer and hears no release.
    RightButtonDown,
};

// Modifier bits of an event.
inline constexpr std::uint32_t kShiftModifier = 1;
inline constexpr std::uint32_t kControlModifier = 2;
inline constexpr std::uint32_t kAltModifier = 4;

struct WidgetEvent {
    WidgetEventKind kind = WidgetEventKind::ButtonDown;
    TSPoint where;  // mouse events: in the coordinates of the widget offered the event
    std::uint32_t key = 0;
    std::uint32_t modifiers = 0;
    std::int32_t wheel = 0;  // multiples of 120 a notch; above 0 turned away from the user
};

class IEventHandler : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x108};

    // kTrue when the widget took the event; kFalse passes it to the parent.
    virtual bool16 HandleEvent(const WidgetEvent& event) = 0;
    // Whether a click gives the widget the keyboard focus, and Tab stops at it.
    virtual bool16 WantsFocus() const = 0;
    // The widget got (kTrue) or lost (kFalse) the keyboard focus.
    virtual void FocusChanged(bool16 gained) = 0;

protected:
    ~IEventHandler() = default;
};
