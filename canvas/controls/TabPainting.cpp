/*
 * Paints one tab in layers: a background fill, a one-unit outline left open at the bottom and, for
 * unselected tabs, a strip over the lowest row. The order matters, since each layer covers part of
 * the one before.
 */
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_TabWell.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

// The half-unit inset centres a one-unit pen on whole pixels: x 10 and width 60 put the sides at
// 10.5 and 69.5.
void TabOutlinePath(zelui::drawbot::PathInterface& path, const RectF& rect, float, float) {
    // Open at the bottom: the well's line closes the selected tab.
    const float left = rect.x + 0.5f, right = rect.x + rect.width - 0.5f;
    const float top = rect.y + 0.5f, bottom = rect.y + rect.height;
    path.MoveTo(PointT<float>{left, bottom});
    path.LineTo(PointT<float>{left, top});
    path.LineTo(PointT<float>{right, top});
    path.LineTo(PointT<float>{right, bottom});
}

void DrawTabShape(Drawbot& drawbot, const RectF& rect, bool selected, bool hovered, int flags) {
    const bool inDialog = (flags & 1) != 0, focused = (flags & 2) != 0;
    ColorRGBA start = ThemeGetColor(selected ? kColor_TabNormalStartGradient : kColor_TabDeactiveStartGradient);
    const ColorRGBA end = ThemeGetColor(selected ? kColor_TabNormalEndGradient : kColor_TabDeactiveEndGradient);
    // Hovering brightens just the start colour; the end colour stays as it is.
    if (hovered) start.ScaleClamped(1.3f);
    zelui::drawbot::SupplierInterface& supplier = *drawbot.GetSupplier();
    zelui::drawbot::PathP fill(supplier);
    AddRectToPath(*fill, rect);
    const PointT<float> from{rect.x, rect.y}, to{rect.x, rect.y + rect.height};
    // Without gradient support the start colour alone fills the tab, so hovering still shows.
    if (supplier.SupportsLinearShader())
        FillPathTwoStopGradient(*fill, drawbot, from, to, start, end);
    else
        FillRectColor(rect, drawbot, start);
    // The dialog flag is tested first and overrides both selection and focus.
    const ColorID stroke = inDialog  ? kColor_TabNormalStroke
                           : !selected ? kColor_TabDeactiveStroke
                           : focused   ? kColor_TabFocusedStroke
                                       : kColor_TabNormalStroke;
    zelui::drawbot::PathP outline(supplier);
    TabOutlinePath(*outline, rect, 0, 0);
    zelui::drawbot::PenP pen(supplier, ThemeGetColor(stroke), 1.0f);
    drawbot.GetSurface()->StrokePath(*pen, *outline);
    // Drawn last to cover the outline's lower ends.
    if (!selected) {
        // Reads as lying behind the well's line.
        FillRectColor({rect.x - 2, rect.y + rect.height - 1, rect.width + 4, 1}, drawbot,
                      ThemeGetColor(kColor_TabWellStartGradient));
    }
}

}  // namespace zelui::ui
