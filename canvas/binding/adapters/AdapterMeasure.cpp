/*
 * Measures a control as its current bounds, rounded up to whole units: a width of 10.2 gives 11.
 */
#include "canvas_binding_adapters/eve/AdapterMeasure.h"

#include <cmath>

namespace zeladameve {

void measure_bounds_only(zelui::ui::UI_Node& control, tolvo::extents_t& extents) {
    const zelui::ui::RectF bounds = control.GetBounds(false);
    extents.horizontal().length = static_cast<long>(std::ceil(bounds.width));
    extents.vertical().length = static_cast<long>(std::ceil(bounds.height));
}

}  // namespace zeladameve
