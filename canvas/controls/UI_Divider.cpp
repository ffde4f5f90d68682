/*
 * Draws a dividing line along the longer side of its bounds, dark edge and bevel side by side. At
 * a thickness of exactly 2 on a surface that is not enlarged it strokes two crisp lines; otherwise
 * it fills two halves with gradients that meet in a middle colour. The direction is expressed as
 * two vectors, one along the line and one across it, so the same code serves horizontal and
 * vertical dividers.
 */
#include "canvas_controls/UI_Divider.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <algorithm>

namespace zelui::ui {

namespace {

using zelui::drawbot::PathP;
using zelui::drawbot::PenP;

PointT<float> along(const PointT<float>& origin, const PointT<float>& vector, float fraction) {
    return {origin.x + vector.x * fraction, origin.y + vector.y * fraction};
}

void strokeLine(Drawbot& drawbot, const PointT<float>& from, const PointT<float>& line, ColorID color) {
    PathP path(*drawbot.GetSupplier());
    path->MoveTo(from);
    path->LineTo(PointT<float>{from.x + line.x, from.y + line.y});
    PenP pen(*drawbot.GetSupplier(), ThemeGetColor(color), 1.0f);
    drawbot.GetSurface()->StrokePath(*pen, *path);
}

// The half of the thickness from `start` to `end` (fractions), spanning the line.
void fillHalf(Drawbot& drawbot, const PointT<float>& origin, const PointT<float>& line,
              const PointT<float>& thickness, float start, float end, ColorID from, ColorID to, ColorID flat) {
    const PointT<float> a = along(origin, thickness, start), b = along(origin, thickness, end);
    // One component of each vector is zero, so adding them yields the rectangle's full size. For a
    // horizontal 100 by 6 divider at the origin, the second half has a = (0, 3) and b = (0, 6),
    // giving y 3, width 100 and height 3.
    const RectF rect{std::min(a.x, b.x), std::min(a.y, b.y), line.x + (b.x - a.x), line.y + (b.y - a.y)};
    PathP path(*drawbot.GetSupplier());
    AddRectToPath(*path, rect);
    // Without linear shader support the half gets one flat colour, so the two halves still differ.
    if (drawbot.GetSupplier()->SupportsLinearShader())
        FillPathTwoStopGradient(*path, drawbot, a, b, ThemeGetColor(from), ThemeGetColor(to));
    else
        FillRectColor(rect, drawbot, ThemeGetColor(flat));
}

}  // namespace

void UI_Divider::Draw(Drawbot& drawbot) {
    {
        SurfaceStateScope scope(drawbot);
        const RectF bounds = GetBounds(false);
        ClipToRect(drawbot, bounds);
        drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::None);
        // A square counts as vertical, because the comparison is strict.
        const bool horizontal = bounds.height < bounds.width;
        const PointT<float> line = horizontal ? PointT<float>{bounds.width, 0} : PointT<float>{0, bounds.height};
        const PointT<float> thickness =
            horizontal ? PointT<float>{0, bounds.height} : PointT<float>{bounds.width, 0};
        const PointT<float> origin{bounds.x, bounds.y};
        const auto m = drawbot.GetSurface()->GetTransform().m;
        // Compares the squared length of the first matrix row with 1: a scale of 2 gives 4 and
        // counts as enlarged, while 1 or 0.5 does not. The small tolerance absorbs rounding, and
        // squaring both terms keeps a plain rotation at 1.
        const bool enlarged = !(double(m[0]) * m[0] + double(m[1]) * m[1] < 1.0 + 1e-12);
        // One of the two components is zero, so their sum is the thickness.
        if (!enlarged && FloatNearlyEqual(thickness.x + thickness.y, 2.0f, 1e-12f)) {
            // With a thickness of 2 the lines lie at 0.5 and 1.5 across it. A pen one unit wide
            // then covers exactly 0 to 1 and 1 to 2, with no overlap or gap.
            strokeLine(drawbot, along(origin, thickness, 0.25f), line, kLineColor);
            strokeLine(drawbot, along(origin, thickness, 0.75f), line, kBevelColor);
        } else {
            fillHalf(drawbot, origin, line, thickness, 0.0f, 0.5f, kLineColor, kMiddleColor, kLineColor);
            fillHalf(drawbot, origin, line, thickness, 0.5f, 1.0f, kMiddleColor, kBevelColor, kBevelColor);
        }
    }
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
