#pragma once

// A scrolled list box shows its row widgets moved up by the rows scrolled
// past; the rows' frames stay where the unscrolled list has them.
#include "lintel/ITSUnknown.h"
#include "trellis/IEventHandler.h"

namespace trellis {

// How far up the widget's children are moved: 0 for a widget that does not
// scroll.
double scrolledBy(ITSUnknown* widget);

// Rows a notch of the mouse wheel scrolls a list box.
inline constexpr std::int32_t kRowsPerWheelNotch = 3;

// The wheel turned over a list box: it scrolls by whole notches, up for a
// turn away from the user.
bool16 scrollByWheel(ITSUnknown* listBox, const WidgetEvent& event);

}  // namespace trellis
