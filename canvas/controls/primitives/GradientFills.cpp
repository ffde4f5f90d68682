/*
 * Fills paths and rectangles with gradients of two or three stops, or with one flat mixed colour
 * where the supplier has no linear shader. The rectangle functions build a path and pass it to
 * `FillPathGradient`, which turns the angle into a start and an end point, adds the mean colour as
 * the middle stop and ends in `FillPathThreeStopGradient`. The angle sets the direction in which
 * the first colour runs into the last.
 */
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <optional>
#include <utility>

namespace zelui::ui {

using zelui::drawbot::BrushP;
using zelui::drawbot::FillType;
using zelui::drawbot::LinearShaderP;
using zelui::drawbot::PathInterface;
using zelui::drawbot::PathP;
using zelui::utility::SharedPImpl;

namespace {

using Line = std::pair<PointT<float>, PointT<float>>;

// The line of an angle across the rectangle; the angles without one answer none.
std::optional<Line> gradientLine(const RectF& r, float angle) {
    // The angles are compared exactly, so 45 or even 360 has no line and ends in a flat fill. For
    // a rectangle {10, 20, 100, 50}, 90 runs from (10, 70) up to (10, 20).
    if (angle == 0) return Line{{r.x, r.y}, {r.x + r.width, r.y}};
    if (angle == 90) return Line{{r.x, r.y + r.height}, {r.x, r.y}};
    if (angle == 180) return Line{{r.x + r.width, r.y}, {r.x, r.y}};
    if (angle == 270 || angle == -90) return Line{{r.x, r.y}, {r.x, r.y + r.height}};
    return std::nullopt;
}

void fillFlat(Drawbot& drawbot, PathInterface& path, const ColorRGBA& color) {
    BrushP brush(*drawbot.GetSupplier(), color);
    drawbot.GetSurface()->FillPath(*brush, path, FillType::Winding);
}

// Serves as the mixing weight of the flat colour: a theme of brightness 0 shows the first colour,
// 1 the last, and no theme the middle.
float themeBrightness() { return GetTheme() ? GetTheme()->GetBrightness() : 0.5f; }

}  // namespace

// Alpha is mixed like the other channels and `t` is not clamped, so a value outside 0 to 1 goes
// beyond the two colours. Red from 0.2 to 0.6 at 0.25 gives 0.3.
ColorRGBA ColorLerp(const ColorRGBA& from, const ColorRGBA& to, float t) {
    return {from.red + (to.red - from.red) * t, from.green + (to.green - from.green) * t,
            from.blue + (to.blue - from.blue) * t, from.alpha + (to.alpha - from.alpha) * t};
}

ColorRGBA ColorMean(const ColorRGBA& a, const ColorRGBA& b) { return ColorLerp(a, b, 0.5f); }

// Makes the shader without asking whether the supplier supports one, so callers must ask first, as
// `FillPathGradient` does.
void FillPathThreeStopGradient(PathInterface& path, const ColorRGBA (&colors)[3], Drawbot& drawbot,
                               const PointT<float>& start, const PointT<float>& end,
                               const float (&positions)[3]) {
    SharedPImpl<zelui::drawbot::LinearShaderInterface> shader(
        drawbot.GetSupplier()->MakeLinearShader(start, end, colors, positions, 3));
    drawbot.GetSurface()->FillPathWithShader(*shader, path, FillType::Winding);
}

void FillPathGradient(const RectF& rect, Drawbot& drawbot, const ColorRGBA& last, PathInterface& path,
                      const ColorRGBA& first, float middle, float angle) {
    // A rectangle without extent draws nothing, not even the flat colour; this also keeps a line
    // of zero length from reaching the shader. Negative sizes stop here too.
    if (rect.width < 1e-12f || rect.height < 1e-12f) return;
    const auto line = gradientLine(rect, angle);
    // Without a line GDI+ refuses the brush; the flat colour stands in for it.
    if (!drawbot.GetSupplier()->SupportsLinearShader() || !line)
        return fillFlat(drawbot, path, ColorLerp(first, last, themeBrightness()));
    const ColorRGBA colors[3] = {first, ColorMean(first, last), last};
    // With `middle` at 0.5 the ramp is even; at 0.25 half of the colour change is over in the
    // first quarter of the line.
    const float positions[3] = {0.0f, middle, 1.0f};
    FillPathThreeStopGradient(path, colors, drawbot, line->first, line->second, positions);
}

void FillRoundedRectGradient(Drawbot& drawbot, const RectF& rect, float radius, const ColorRGBA& first,
                             const ColorRGBA& last, float middle, float angle, const SideFlags& sides) {
    PathP path(*drawbot.GetSupplier());
    AddRoundedRectToPath(rect, sides, *path, radius);
    FillPathGradient(rect, drawbot, last, *path, first, middle, angle);
}

// `last` comes before `first` here and in `FillPathGradient`, but after it in
// `FillRoundedRectGradient`. Both have the same type, so a swapped pair compiles and turns the
// gradient round.
void FillRectGradient(Drawbot& drawbot, const RectF& rect, const ColorRGBA& last, const ColorRGBA& first,
                      float middle, float angle) {
    PathP path(*drawbot.GetSupplier());
    AddRectToPath(*path, rect);
    FillPathGradient(rect, drawbot, last, *path, first, middle, angle);
}

// The caller gives the line itself, so there is no angle to resolve and no check for an empty
// extent.
void FillPathTwoStopGradient(PathInterface& path, Drawbot& drawbot, const PointT<float>& start,
                             const PointT<float>& end, const ColorRGBA& a, const ColorRGBA& b) {
    if (!drawbot.GetSupplier()->SupportsLinearShader())
        return fillFlat(drawbot, path, ColorLerp(a, b, themeBrightness()));
    LinearShaderP shader(*drawbot.GetSupplier(), start, end, a, b);
    drawbot.GetSurface()->FillPathWithShader(*shader, path, FillType::Winding);
}

}  // namespace zelui::ui
