/*
 * Paints the groove of a scroll bar in theme colours: two nested fills leave a one-unit border,
 * then lines go over the seam between them. The line helper builds a path and a pen per call and
 * sets no surface state, so the caller's anti-alias policy applies.
 */
#include "ScrollBarPainting.h"

#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

void StrokeThemeLine(Drawbot& drawbot, PointT<float> from, PointT<float> to, ColorID color) {
    zelui::drawbot::PathP line(*drawbot.GetSupplier());
    line->MoveTo(from);
    line->LineTo(to);
    zelui::drawbot::PenP pen(*drawbot.GetSupplier(), ThemeGetColor(color), 1.0f);
    drawbot.GetSurface()->StrokePath(*pen, *line);
}

void PaintScrollBarTrack(Drawbot& drawbot, const RectF& b, bool inactive, bool horizontal) {
    SurfaceStateScope state(drawbot);
    drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
    FillRectColor(b, drawbot, ThemeGetColor(inactive ? 132 : 131));
    RectF inner = b;
    inner.Inset(1, 1);
    FillRectColor(inner, drawbot, ThemeGetColor(inactive ? 126 : 125));
    const float right = b.right(), bottom = b.bottom();
    // A one-unit stroke centred on this coordinate reaches half a unit to each side: with b.x = 10
    // it spans 10.5 to 11.5, over border and fill alike.
    StrokeThemeLine(drawbot, {b.x + 1, b.y + 1}, {b.x + 1, bottom - 1}, 129);
    StrokeThemeLine(drawbot, {right - 1, b.y + 1}, {right - 1, bottom - 1}, 130);
    if (!inactive || horizontal) {
        StrokeThemeLine(drawbot, {right - 1, bottom - 1}, {b.x + 1, bottom - 1}, 128);
        StrokeThemeLine(drawbot, {b.x + 1, b.y + 1}, {right - 1, b.y + 1}, 127);
    }
}

}  // namespace zelui::ui
