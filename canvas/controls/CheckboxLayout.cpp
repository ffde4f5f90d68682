#include "canvas_controls/CheckboxLayout.h"

namespace zelui::ui {

std::pair<RectF, RectF> SplitRectAtX(const RectF& r, float x) {
    const float right = r.x + r.width;
    if (x < r.x) return {{r.x, r.y, 0, r.height}, r};
    if (x > right) return {r, {right, r.y, 0, r.height}};
    return {{r.x, r.y, x - r.x, r.height}, {x, r.y, right - x, r.height}};
}

CheckboxLayout MakeCheckboxLayout(const RectF& bounds, float markSize) {
    auto [mark, label] = SplitRectAtX(bounds, bounds.x + markSize);
    mark.height = markSize;
    label.x += kCheckboxLabelGap;
    label.width -= kCheckboxLabelGap;
    return {mark, label};
}

}  // namespace zelui::ui
