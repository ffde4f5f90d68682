#pragma once

#include "canvas_eve/LayoutRecords.h"

namespace tolvo {
inline namespace version_1 {

// The widget factory's defaults for the layout-only containers "row",
// "column" and "overlay": no window of their own.
layout_attributes_t rowAttributes();
layout_attributes_t columnAttributes();
layout_attributes_t overlayAttributes();

}  // namespace version_1
}  // namespace tolvo
