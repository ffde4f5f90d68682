/*
 * Divides a check box into its mark and its label, and decides which points belong to them. The
 * hit test takes the label's left edge from the same layout, so the two agree.
 */
#include "canvas_controls/CheckboxLayout.h"

#include "canvas_drawbot/Handles.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

std::pair<RectF, RectF> SplitRectAtX(const RectF& r, float x) {
    const float right = r.x + r.width;
    // A cut outside the rectangle leaves one side whole and the other with zero width at the
    // nearer edge.
    if (x < r.x) return {{r.x, r.y, 0, r.height}, r};
    if (x > right) return {r, {right, r.y, 0, r.height}};
    return {{r.x, r.y, x - r.x, r.height}, {x, r.y, right - x, r.height}};
}

CheckboxLayout MakeCheckboxLayout(const RectF& bounds, float markSize) {
    // For bounds starting at 10, 100 wide, and a mark of 14, the cut is at 24; the gap of 3 puts
    // the label at 27, 83 wide.
    auto [mark, label] = SplitRectAtX(bounds, bounds.x + markSize);
    mark.height = markSize;
    label.x += kCheckboxLabelGap;
    label.width -= kCheckboxLabelGap;
    return {mark, label};
}

bool HitsMarkOrLabel(const RectF& bounds, const zelcore::geom::PointT<float>& local,
                     zelui::drawbot::SupplierInterface* supplier, const std::u16string& label, float fontSize,
                     float markSize) {
    if (!bounds.Contains(local)) return false;
    // With no text to measure, the whole rectangle counts.
    if (label.empty() || !supplier) return true;
    zelui::drawbot::FontP font(*supplier, ThemeGetString(0).c_str(), nullptr, fontSize);
    const float width = font->MeasureWidth(reinterpret_cast<const wchar_t*>(label.c_str()),
                                           static_cast<std::int32_t>(label.size()));
    const float labelLeft = MakeCheckboxLayout(bounds, markSize).label.x;
    return RectF{bounds.x, bounds.y, labelLeft + width - bounds.x, bounds.height}.Contains(local);
}

}  // namespace zelui::ui
