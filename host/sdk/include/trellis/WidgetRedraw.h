#pragma once

// Drawing one widget at once, for a change the user must see before the
// window's next paint, such as each cell a drag passes over.
#include "lintel/ITSUnknown.h"
#include "lintel/ids.h"
#include "trellis/TrellisAPI.h"

// Draws what the widget's window shows within the widget's frame (the widgets
// above it under it, overlapping siblings over it) straight onto the window,
// through a port on the window's device context; the rest of the window stays
// as it was. kFalse, drawing nothing, when the widget lies in no shown panel or
// open dialog, it or a widget above it is hidden, or none of it lies in the
// window.
TRELLIS_API bool16 RedrawWidgetNow(ITSUnknown* widget);
