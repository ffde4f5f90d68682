/*
 * Works out where a slider's groove lies and draws the track window and the value bar.
 * SliderGroove is the shared geometry: the thumb code takes its working area from it, and
 * DrawSlider takes the groove. DrawSlider paints the track first, if asked for, then the value bar
 * over it, using the track for the groove's position across the slider and the value rectangle for
 * its extent along it. Part numbers tie the layers to their theme colours, and an emphasised
 * slider is painted like a disabled one.
 */
#include "canvas_controls/SliderPrimitives.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_controls/UI_SliderT.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zelui::ui {

using zelui::drawbot::AntiAliasPolicy;
using zelui::drawbot::BrushP;
using zelui::drawbot::FillType;
using zelui::drawbot::PathP;
using zelui::drawbot::PenP;

namespace {

constexpr float kGrooveThickness = 4.0f;

struct Margins {
    float left, top, right, bottom;
};

// Negative margins grow the rectangle, which the value bar relies on. Sizes are not clamped at
// zero.
RectF insetBy(RectF r, const Margins& m) {
    r.x += m.left;
    r.y += m.top;
    r.width -= m.left + m.right;
    r.height -= m.top + m.bottom;
    return r;
}

RectF insetBy(const RectF& r, float n) { return insetBy(r, {n, n, n, n}); }

// What a pointer of each direction leaves free of the track's window.
Margins trackMargins(int direction) {
    switch (direction) {
    case X_POINTER_UP:
        return {0, 2, 0, 7};
    case X_POINTER_DOWN:
        return {0, 4, 0, 5};
    case X_POINTER_UP_AND_DOWN:
        return {0, 0, 0, 2};
    case Y_POINTER_LEFT:
        return {4, 0, 8, 0};
    case Y_POINTER_LEFT_AND_RIGHT:
        return {2.5f, 0, 2.5f, 0};
    default:
        return {0, 0, 0, 0};
    }
}

}  // namespace

SliderGrooveAreas SliderGroove(const RectF& rect, int direction, bool withTrack) {
    // The free edge holds what the thumb paints outside its area: 1 at the sides and top for the
    // focus outline, 2 at the bottom for the shadow.
    RectF area = insetBy(rect, {1, 1, 1, 2});
    if (withTrack) area = insetBy(area, trackMargins(direction));
    // The groove keeps the full rectangle along the slider; the switch and the lines after it
    // replace the position and size across it.
    RectF groove = rect;
    const float midY = area.y + area.height / 2, midX = area.x + area.width / 2;
    switch (direction) {
    case X_POINTER_UP:
        // Up pointers put the groove on or below the middle, down pointers above it, and double
        // ones centre it. With midY at 12.25, the groove covers 12 to 16, 9 to 13 and 10 to 14
        // respectively.
        groove.y = std::floor(midY);
        break;
    case X_POINTER_DOWN:
        groove.y = std::ceil(midY) - kGrooveThickness;
        break;
    case X_POINTER_UP_AND_DOWN:
        groove.y = RoundHalfUp(midY) - kGrooveThickness / 2;
        break;
    case Y_POINTER_LEFT:
        groove.x = std::floor(midX);
        break;
    case Y_POINTER_RIGHT:
        groove.x = std::ceil(midX) - kGrooveThickness;
        break;
    case Y_POINTER_LEFT_AND_RIGHT:
        groove.x = RoundHalfUp(midX) - kGrooveThickness / 2;
        break;
    default:
        // A direction outside the list gets the whole rectangle as its groove.
        return {area, groove};
    }
    // Relies on the horizontal directions coming before the vertical ones in the enumeration.
    if (direction <= X_POINTER_UP_AND_DOWN)
        groove.height = kGrooveThickness;
    else
        groove.width = kGrooveThickness;
    return {area, groove};
}

// Gives the colour of parts that have a flat fill. For other numbers kNoColorID tells
// DrawSliderPart to skip that fill; parts 0 and 2 get a gradient there and part 1 a stroke.
ColorID SliderPartFillColorId(int part, bool inactive) {
    switch (part) {
    case 3:
        return 169;
    case 4:
        return 171;
    case 5:
        return 172;
    case 7:
        return inactive ? 178 : 177;
    case 8:
        return inactive ? 180 : 179;
    case 9:
        return inactive ? 182 : 181;
    default:
        return kNoColorID;
    }
}

void DrawSliderPart(const RectF& rect, int part, bool inactive, Drawbot& drawbot, float radius) {
    PathP path(*drawbot.GetSupplier());
    // A negative radius asks for square corners.
    if (radius >= 0)
        AddRoundedRectToPath(rect, SideFlags{}, *path, radius);
    else
        AddRectToPath(*path, rect);
    if (part == 1) {
        PenP pen(*drawbot.GetSupplier(), ThemeGetColor(kColor_SliderWindowDisableOutlineStroke), 1.0f);
        drawbot.GetSurface()->StrokePath(*pen, *path);
    }
    const ColorID fill = SliderPartFillColorId(part, inactive);
    if (fill != kNoColorID) {
        BrushP brush(*drawbot.GetSupplier(), ThemeGetColor(fill));
        drawbot.GetSurface()->FillPath(*brush, *path, FillType::Winding);
    }
    ColorID first = kNoColorID, last = kNoColorID;
    if (part == 0) first = 162, last = 163;
    if (part == 2) first = inactive ? 167 : 165, last = inactive ? 168 : 166;
    if (first != kNoColorID)
        FillPathGradient(rect, drawbot, ThemeGetColor(last), *path, ThemeGetColor(first), 0.4121f, -90);
}

void DrawSliderTrack(int drawState, bool emphasised, const RectF& window, Drawbot& drawbot) {
    const bool inactive = (drawState & kDrawDisabled) != 0 || emphasised;
    SurfaceStateScope state(drawbot);
    drawbot.GetSurface()->SetAntiAliasPolicy(AntiAliasPolicy::AntiAlias);
    // The two shadow layers are skipped when inactive, leaving the track flat.
    if (!inactive) {
        const RectF shadow = insetBy(window, {0, 1, 0, 0});
        DrawSliderPart(shadow, 4, false, drawbot, 4.0f);
        DrawSliderPart(insetBy(shadow, {1, 0, 1, 1}), 5, false, drawbot, 3.0f);
    }
    // A window of 20 by 100 at 0, 0 gives an outer box of 16 by 98 at 2, 0. The next two layers
    // are 1 and 2 units further in, so each leaves a thin ring of the one beneath.
    const RectF outer = insetBy(window, {2, 0, 2, 2});
    if (inactive)
        DrawSliderPart(insetBy(outer, 0.5f), 1, true, drawbot, 1.5f);
    else
        DrawSliderPart(outer, 0, false, drawbot, 2.0f);
    DrawSliderPart(insetBy(outer, 1.0f), 2, inactive, drawbot, 1.0f);
    DrawSliderPart(insetBy(outer, 2.0f), 3, inactive, drawbot, 1.0f);
}

void DrawSliderValueBar(Drawbot& drawbot, const RectF& groove, bool inactive, bool vertical) {
    // Grows the groove by 1 on the left, right and bottom but not the top: 10, 20, 50, 4 becomes
    // 9, 20, 52, 5. The bar painted over it leaves this as an edge at the sides and below.
    FillRoundedRectGradient(drawbot, insetBy(groove, {-1, 0, -1, -1}), 2.0f,
                            ThemeGetColor(inactive ? 175 : 173), ThemeGetColor(inactive ? 176 : 174), 0.6667f,
                            vertical ? 90.0f : 0.0f);
    FillRoundedRect(SideFlags{}, drawbot, groove, ThemeGetColor(SliderPartFillColorId(7, inactive)), 2.0f);
    const RectF inner = insetBy(groove, 1.0f);
    FillRoundedRect(SideFlags{}, drawbot, inner, ThemeGetColor(SliderPartFillColorId(8, inactive)), 1.0f);
    const ColorRGBA shadow = ThemeGetColor(SliderPartFillColorId(9, inactive));
    // The shadow lies along the left edge of a vertical bar and the top edge of a horizontal one.
    // Mirroring makes the band extend back over inner from its right side. With a groove 4 thick,
    // inner is 2 thick, which matches the band's box of twice the radius.
    if (vertical)
        FillEdgeBand(drawbot, {inner.x + inner.width, inner.y}, 1.0f, inner.height, true, true, shadow);
    else
        FillEdgeBand(drawbot, {inner.x + inner.width, inner.y + inner.height}, 1.0f, inner.width, false, true,
                     shadow);
}

void DrawSlider(Drawbot& drawbot, int drawState, bool emphasised, int direction, bool withTrack,
                const RectF& valueRect, const RectF& trackRect) {
    if (withTrack) DrawSliderTrack(drawState, emphasised, trackRect, drawbot);
    RectF groove = SliderGroove(trackRect, direction, withTrack).groove;
    // Depends on the same order of directions as SliderGroove: values below Y_POINTER_LEFT are
    // horizontal.
    const bool alongX = direction < Y_POINTER_LEFT;
    if (alongX) {
        groove.x = valueRect.x;
        groove.width = valueRect.width;
    } else {
        groove.y = valueRect.y;
        groove.height = valueRect.height;
    }
    const bool inactive = (drawState & kDrawDisabled) != 0 || emphasised;
    DrawSliderValueBar(drawbot, groove, inactive, !alongX);
}

}  // namespace zelui::ui
