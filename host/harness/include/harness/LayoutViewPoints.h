#pragma once

// Where a point of a page item lands in a layout view's pixels, as a test
// puts the mouse over the item.
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"

namespace harness {

// The point (dx, dy) from the top left corner of the item's inner bounds, in
// the view's pixels; `inner`, when given, receives it in the item's inner
// coordinates. (0, 0) when the item or the view lacks what places it.
TSPoint ItemPointInView(ITSUnknown* view, const UIDRef& item, double dx, double dy, TSPoint* inner = nullptr);

}  // namespace harness
