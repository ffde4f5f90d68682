#pragma once

#include "canvas_eve/LayoutRecords.h"
#include "canvas_nodes/UI_Node.h"

namespace zeladameve {

// The control's current size, each side rounded up, for views without a label column.
void measure_bounds_only(zelui::ui::UI_Node& control, tolvo::extents_t& extents);

}  // namespace zeladameve
