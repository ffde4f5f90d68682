#pragma once

#include "canvas_nodes/RectT.h"

#include <utility>

namespace zelui::ui {

using zelcore::geom::RectF;

// The mark square at the top left and the label beside it, 3 units away.
struct CheckboxLayout {
    RectF mark;
    RectF label;
};

inline constexpr float kCheckboxLabelGap = 3.0f;

std::pair<RectF, RectF> SplitRectAtX(const RectF& rect, float x);
CheckboxLayout MakeCheckboxLayout(const RectF& bounds, float markSize);

}  // namespace zelui::ui
