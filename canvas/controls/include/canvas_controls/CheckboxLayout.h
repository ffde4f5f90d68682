#pragma once

#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_nodes/RectT.h"

#include <string>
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
// Whether a point of a check box or radio button lies on its mark or label text;
// the rest of the row beside the text does not count. Without a supplier or a
// label the whole bounds count.
bool HitsMarkOrLabel(const RectF& bounds, const zelcore::geom::PointT<float>& local,
                     zelui::drawbot::SupplierInterface* supplier, const std::u16string& label, float fontSize,
                     float markSize);

}  // namespace zelui::ui
