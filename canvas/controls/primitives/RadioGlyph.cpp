/*
 * Draws a radio button: a round glyph, an optional dot and a label cut to fit. The glyph is drawn
 * in a fixed 14 by 14 design space, and DrawRadioButton scales and moves that space onto the mark
 * rectangle from the checkbox layout. Circles are stacked from back to front, with small vertical
 * shifts leaving crescents of shadow visible. The state bits choose colours and the pressed look
 * throughout.
 */
#include "canvas_controls/CheckboxLayout.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <algorithm>
#include <cmath>

namespace zelui::ui {

using zelui::drawbot::BrushP;
using zelui::drawbot::FillType;
using zelui::drawbot::FontP;
using zelui::drawbot::PathP;
using zelui::drawbot::PenP;

namespace {

constexpr float kDesignSize = 14.0f;
constexpr float kDisabledAlpha = 0.55f;
constexpr PointT<float> kCentre{7, 7};
// One unit below the centre, for shadows and for the pressed face.
constexpr PointT<float> kLowCentre{7, 8};

PathP circle(Drawbot& drawbot, const PointT<float>& centre, float radius) {
    PathP path(*drawbot.GetSupplier());
    path->AddArc(centre, radius, 0, 360);
    return path;
}

void fillCircle(Drawbot& drawbot, const PointT<float>& centre, float radius, const ColorRGBA& color) {
    PathP path = circle(drawbot, centre, radius);
    BrushP brush(*drawbot.GetSupplier(), color);
    drawbot.GetSurface()->FillPath(*brush, *path, FillType::Winding);
}

// The disabled look comes from scaling the theme colour's own alpha, so a colour that is already
// translucent gets fainter still.
ColorRGBA faded(ColorID id, bool disabled) {
    ColorRGBA color = ThemeGetColor(id);
    if (disabled) color.alpha *= kDisabledAlpha;
    return color;
}

}  // namespace

ColorRGBA RadioGlyphBrush(int type, int state) {
    const bool disabled = state & kDrawDisabled;
    ColorID id = 0;
    switch (type) {
    case 3:
        id = 8;
        break;
    case 4:
        id = 9;
        break;
    case 5:
        id = 10;
        break;
    case 6:
        id = 11;
        break;
    case 7:
        // Label text has a separate disabled colour in the theme, so it skips the fading the other
        // parts get.
        return ThemeGetColor(disabled ? 13 : 12);
    default:
        id = 0;
        break;
    }
    return faded(id, disabled);
}

void FillRadioFaceGradient(Drawbot& drawbot, zelui::drawbot::PathInterface& path, float centreY, int state) {
    const bool disabled = state & kDrawDisabled;
    // Pressed wins over hovered. Each pair of gradient colours has consecutive ids, so first + 1
    // must stay the matching end colour.
    const ColorID first = (state & kDrawDown) ? 6 : (state & kDrawHovered) ? 4 : 2;
    const ColorRGBA a = faded(first, disabled), b = faded(first + 1, disabled);
    const ColorRGBA colors[3] = {a, ColorMean(a, b), b};
    const float positions[3] = {0.0f, 0.2967f, 1.0f};
    if (!drawbot.GetSupplier()->SupportsLinearShader()) {
        BrushP brush(*drawbot.GetSupplier(), a);
        return drawbot.GetSurface()->FillPath(*brush, path, FillType::Winding);
    }
    // The gradient covers the face's full diameter: centred at 8 when pressed, it runs from 3 to
    // 13.
    FillPathThreeStopGradient(path, colors, drawbot, {kCentre.x, centreY - 5}, {kCentre.x, centreY + 5},
                              positions);
}

void DrawRadioGlyph(Drawbot& drawbot, int state) {
    const bool down = state & kDrawDown;
    // The focus circle reaches 7 units out and the rim 6, leaving an even ring 1 unit wide.
    // Without focus, the smaller circle sits lower and shows as a crescent below the rim.
    if (state & kDrawFocused)
        fillCircle(drawbot, kCentre, 7.0f, RadioGlyphBrush(3, state));
    else
        fillCircle(drawbot, kLowCentre, 6.0f, RadioGlyphBrush(2, state));
    // The pressed face moves down one unit, uncovering the top of this circle as an inner shadow.
    // The rim is stroked last and stays put, so it covers the face's lowered edge.
    if (down) fillCircle(drawbot, kCentre, 5.0f, RadioGlyphBrush(6, state));
    const PointT<float> faceCentre = down ? kLowCentre : kCentre;
    PathP face = circle(drawbot, faceCentre, 5.0f);
    FillRadioFaceGradient(drawbot, *face, faceCentre.y, state);
    PathP rim = circle(drawbot, kCentre, 5.5f);
    PenP pen(*drawbot.GetSupplier(), faded(1, state & kDrawDisabled), 1.0f);
    drawbot.GetSurface()->StrokePath(*pen, *rim);
}

void DrawRadioDot(Drawbot& drawbot, int state) {
    // The lower dot goes first, so the upper one leaves just a crescent of it showing underneath.
    fillCircle(drawbot, kLowCentre, 2.0f, RadioGlyphBrush(5, state));
    fillCircle(drawbot, kCentre, 2.0f, RadioGlyphBrush(4, state));
}

void DrawRadioLabel(Drawbot& drawbot, const RectF& rect, const char16_t* label, float size, int state) {
    if (!label || !*label || size == 0) return;
    FontP font(*drawbot.GetSupplier(), ThemeGetString(6).c_str(), nullptr, size);
    BrushP brush(*drawbot.GetSupplier(), RadioGlyphBrush(7, state));
    // The cast needs wchar_t to be 16 bits wide, as it is on Windows.
    drawbot.GetSurface()->DrawTruncatedText(
        *brush, *font, reinterpret_cast<const wchar_t*>(label), {rect.x, TextBaselineInRect(rect, *font)},
        zelui::drawbot::TextAlignment::Left, zelui::drawbot::TextTruncation::EllipsisAtEnd, rect.width);
}

void DrawRadioButton(const RectF& rect, int state, int checked, const char16_t* label, float glyphSize,
                     float labelSize, Drawbot& drawbot) {
    const float d = std::min(glyphSize, rect.height);
    const CheckboxLayout layout = MakeCheckboxLayout(rect, d);
    {
        SurfaceStateScope scope(drawbot);
        drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
        UI_Node::ClipToRect(drawbot, rect);
        zelcore::geom::Matrix3x3 transform;
        // Scaling must come before the move, or the mark's position would be scaled too. With d at
        // 21 the factor is 1.5, and the glyph centre at 7 lands 10.5 from the mark's corner.
        if (std::fabs(d - kDesignSize) >= 0.01f) transform.ScaleAbout(d / kDesignSize, d / kDesignSize, 0, 0);
        transform.Translate(layout.mark.x, layout.mark.y);
        drawbot.GetSurface()->ConcatTransform(transform);
        DrawRadioGlyph(drawbot, state);
        // Other non-zero values of checked draw no dot.
        if (checked == 1) DrawRadioDot(drawbot, state);
    }
    // The label is placed in the caller's coordinates, so it is drawn after the block above has
    // restored the transform and clip.
    DrawRadioLabel(drawbot, layout.label, label, labelSize, state);
}

}  // namespace zelui::ui
