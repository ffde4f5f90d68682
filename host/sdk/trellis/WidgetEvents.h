#pragma once

// Mouse and key messages of a panel window turned into widget events: the
// mouse goes to the deepest shown, enabled widget under it (a release to the
// widget that had the press), keys to the widget with the focus, and an event
// a handler does not take to the widget's parent, up to the panel's view.
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"

#include <windows.h>

#include <cstdint>

namespace trellis {

// The deepest shown, enabled widget of the tree under the point in the root's
// coordinates, counted; null when the point misses the root.
ITSUnknown* widgetAt(ITSUnknown* root, double x, double y);

// Routes the mouse and key messages of a shown panel's window to its widgets
// (the window's view is asked of the panel manager at each message).
void routeWidgetEvents(HWND window);

// The widget with the keyboard focus in the window, counted; null for none.
ITSUnknown* focusedWidget(HWND window);
// Gives the focus to a widget of the window's tree (null: to none).
void setFocusedWidget(HWND window, ITSUnknown* widget);
// Whether the widget has the focus in any window.
bool hasFocus(ITSUnknown* widget);
// Forgets the window's focus and press, when its panel closes.
void forgetWindow(HWND window);

// Where the widget's own origin is in its window: the root sits at the
// window's origin, every other widget's frame is in its parent's coordinates.
TSPoint originInWindow(ITSUnknown* widget);

// Modifiers the harness holds down: posted messages carry no key state.
void setHeldModifiers(std::uint32_t modifiers);
std::uint32_t heldModifiersNow();

// While a widget's event is handled: its window (null otherwise), and the
// message's mouse point in that window.
HWND eventWindow();
TSPoint eventPointInWindow();

}  // namespace trellis
