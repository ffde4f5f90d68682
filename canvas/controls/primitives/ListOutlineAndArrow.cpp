/*
 * Draws the themed trim around lists and groups: box frames, row backgrounds, an outline with a
 * gap for its title, and small triangular arrows. Colours come from the theme by numeric id,
 * picked by the flags passed in. Where a clip or transform is set, a SurfaceStateScope opened
 * beforehand undoes it on return, so the caller's surface state survives.
 */
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <algorithm>

namespace zelui::ui {

using zelui::drawbot::BrushP;
using zelui::drawbot::FillType;
using zelui::drawbot::PathInterface;
using zelui::drawbot::PathP;
using zelui::drawbot::PenP;

void DrawListBoxFrame(Drawbot& drawbot, const RectF& rect, bool focused) {
    StrokeRoundedRect({}, drawbot, rect, ThemeGetColor(focused ? 267 : 232), 0, 1.0f);
}

void DrawListItemBackground(const RectF& rect, Drawbot& drawbot, ColorRGBA* textColor, bool highlighted,
                            bool selected, const ColorRGBA& highlight, const ColorRGBA& selection,
                            bool bevel) {
    // Highlight wins over selection, here and for the text colour, so a row that is both takes the
    // highlight pair.
    const ColorRGBA fill = highlighted ? highlight
                           : selected  ? selection
                                       : ThemeGetColor(kColor_ListBoxContentNormal);
    if (textColor) *textColor = ThemeGetColor(highlighted ? 243 : selected ? 242 : 241);
    FillRectColor(rect, drawbot, fill);
    if (!bevel) return;
    PathP line(*drawbot.GetSupplier());
    line->MoveTo(PointT<float>{rect.x + 0.5f, rect.y + 0.5f});
    line->LineTo(PointT<float>{rect.x + rect.width - 0.5f, rect.y + 0.5f});
    PenP pen(*drawbot.GetSupplier(), ThemeGetColor(kColor_ListBoxItemBevel), 1.0f);
    drawbot.GetSurface()->StrokePath(*pen, *line);
    DrawBandLine({rect.x, rect.y + rect.height - 1, rect.width, 1}, drawbot,
                 ThemeGetColor(kColor_ListBoxContentDivider));
}

void DrawOutlineBox(Drawbot& drawbot, const RectF& o, float l, float t, float r, float b, const RectF& title,
                    float radius) {
    SurfaceStateScope state(drawbot);
    PathP clip(*drawbot.GetSupplier());
    AddRectToPath(*clip, o);
    AddRectToPath(*clip, title);
    // Alternate filling drops the area the two rectangles share, so a title lying inside o becomes
    // a gap in both strokes.
    drawbot.GetSurface()->ClipToPath(*clip, FillType::Alternate);
    // With zero margins and o at 0, 0, 100, 50, inner spans 1.5 to 98.5 by 0.5 to 48.5 and shadow
    // 0.5 to 99.5 by 1.5 to 49.5, so both 1-wide strokes stay within o.
    const RectF inner{o.x + l + 1.5f, o.y + t + 0.5f, o.width - (l + r + 3), o.height - (t + b + 2)};
    const RectF shadow{inner.x - 1, inner.y + 1, inner.width + 2, inner.height};
    auto stroke = [&](const RectF& rect, ColorID id) {
        const float bent = std::min({radius, rect.width / 2, rect.height / 2});
        PathP path(*drawbot.GetSupplier());
        AddRoundedRectToPath(rect, {}, *path, radius > 0 ? bent : 0);
        PenP pen(*drawbot.GetSupplier(), ThemeGetColor(id), 1.0f);
        drawbot.GetSurface()->StrokePath(*pen, *path);
    };
    stroke(shadow, 209);
    stroke(inner, 208);
}

namespace {

void addTriangle(PathInterface& path, float dx, float dy) {
    path.MoveTo(PointT<float>{0.18f + dx, 0.4f + dy});
    path.LineTo(PointT<float>{0.82f + dx, 0.4f + dy});
    path.LineTo(PointT<float>{0.5f + dx, 0.73f + dy});
    path.ClosePath();
}

}  // namespace

void DrawArrowGlyph(const RectF& rect, Drawbot& drawbot, bool disabled, bool vertical, bool up) {
    if (rect.IsEmpty()) return;
    const ColorRGBA tip = ThemeGetColor(disabled ? 157 : 155);
    const ColorRGBA base = ThemeGetColor(disabled ? 158 : 156);
    const ColorRGBA glow = ThemeGetColor(disabled ? 160 : 159);
    SurfaceStateScope state(drawbot);
    zelcore::geom::Matrix3x3 unit;
    // The triangle is defined in a unit square pointing down. The flip maps y to 1 - y, and the
    // turn maps x, y to y, 1 - x, so the tip at 0.5, 0.73 ends at 0.73, 0.5 (right), or at 0.27,
    // 0.5 (left) when up is set.
    if (up) {
        unit.ScaleAbout(1, -1, 0, 0);
        unit.Translate(0, 1);
    }
    if (!vertical) {
        unit.RotateAbout(-90, 0, 0);
        unit.Translate(0, 1);
    }
    unit.ScaleAbout(rect.width, rect.height, 0, 0);
    unit.Translate(rect.x, rect.y);
    drawbot.GetSurface()->ConcatTransform(unit);
    const float g = ThemeIsLight() ? -1.0f : 1.0f;
    // The offset is applied before the flip and turn, hence the differing axis and signs. On
    // screen the glow moves down when g is 1 and up when g is -1: by 2 for a vertical arrow in a
    // rectangle 30 high.
    float dx = 0, dy = 0;
    if (!vertical)
        dx = -g / 11;
    else
        dy = up ? -g / 15 : g / 15;
    PathP glowPath(*drawbot.GetSupplier());
    addTriangle(*glowPath, dx, dy);
    BrushP glowBrush(*drawbot.GetSupplier(), glow);
    drawbot.GetSurface()->FillPath(*glowBrush, *glowPath, FillType::Winding);
    PathP arrow(*drawbot.GetSupplier());
    addTriangle(*arrow, 0, 0);
    FillPathTwoStopGradient(*arrow, drawbot, {0.5f, 0.73f}, {0.5f, 0.4f}, tip, base);
}

}  // namespace zelui::ui
