#pragma once

// Host-only: the keyboard focus of the host's panel windows, the modifiers a
// test holds down (posted messages carry no key state) and where widgets are
// in their windows.
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "trellis/ICursorProvider.h"
#include "trellis/TrellisAPI.h"

#include <windows.h>

#include <cstdint>

extern "C" {

// The widget with the keyboard focus in a panel window, counted; null for none.
TRELLIS_API ITSUnknown* TrellisFocusedWidget(HWND window);
// Gives the focus to a widget of the window (null: to none); the widgets are
// told through their event handlers.
TRELLIS_API void TrellisSetFocusedWidget(HWND window, ITSUnknown* widget);
// Modifier bits (kShiftModifier, kControlModifier, kAltModifier) that events
// carry from now on, besides those a mouse message gives.
TRELLIS_API void TrellisSetHeldModifiers(std::uint32_t modifiers);
// The widget's frame in its panel window's client coordinates (its view's
// frame moved by the frames of the widgets above it; the panel's view at the
// origin); 0 when it has no view.
TRELLIS_API std::int16_t TrellisWidgetWindowFrame(ITSUnknown* widget, TSRect* frame);
// The host draws no pop-up menu: the next drop-down menu opened takes the first
// queued item index as the user's choice; one opened with none queued is
// dismissed without a choice.
TRELLIS_API void TrellisQueueMenuChoice(std::int32_t index);
TRELLIS_API std::int32_t TrellisPendingMenuChoices();
TRELLIS_API void TrellisClearMenuChoices();
// The cursor chosen at the last mouse move over a panel (the arrow before any).
TRELLIS_API void TrellisCurrentCursor(CursorSpec* cursor);
}
