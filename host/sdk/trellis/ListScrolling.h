#pragma once

// A scrolled list box shows its row widgets moved up by the rows scrolled
// past; the rows' frames stay where the unscrolled list has them. A list with
// more rows than it shows has a scroll bar at its right, over its rows.
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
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

// A slim bar: rows laid out 10 units narrower than their list (the plug-in
// list's, the layer list's) keep their right ends in sight beside it.
inline constexpr double kScrollBarWidth = 10;
// The shortest thumb, so a long list's stays one to grab.
inline constexpr double kShortestThumb = 8;

// A list box's scroll bar in the list's coordinates: the track down its right
// edge, the thumb as long as the part of the rows shown and as far down as
// the rows scrolled past. Not shown when every row shows (or for a widget that
// is no list box).
struct ScrollBar {
    bool shown = false;
    double left = 0, height = 0, thumbTop = 0, thumbHeight = 0;
    bool Contains(const TSPoint& point) const {
        return shown && point.x >= left && point.x < left + kScrollBarWidth && point.y >= 0 &&
               point.y < height;
    }
};
ScrollBar scrollBarOf(ITSUnknown* listBox);

// A press on the track above or below the thumb scrolls a page of rows that
// way; one on the thumb changes nothing.
void scrollByBarPress(ITSUnknown* listBox, double y);

}  // namespace trellis
