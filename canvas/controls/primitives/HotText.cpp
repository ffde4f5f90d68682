/*
 * Draws a value with a dotted underline and an optional label to its right. `LayoutHotText`
 * measures both texts and places them as one block in the bounds; `DrawHotText` then paints focus
 * fill, value, label and underline from that layout. The underline may switch anti-aliasing off on
 * the surface, so it comes after the texts, and a state scope around the whole drawing confines
 * that change and the clip.
 */
#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/TextLayout.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

namespace {

constexpr std::size_t kHotTextFamilyString = 6;

struct HotTextColors {
    ColorID text, underline, label;
};

// Disabled wins over focused, and focused over hovered. The label tells only disabled from the
// rest.
HotTextColors hotTextColors(int drawState) {
    if (drawState & kDrawDisabled) return {222, 226, 283};
    if (drawState & kDrawFocused) return {223, 227, 282};
    if (drawState & kDrawHovered) return {221, 225, 282};
    return {220, 224, 282};
}

// The cast relies on `wchar_t` being 16 bits wide, as it is on Windows.
const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// An empty text gives exactly 0 without being measured; `LayoutHotText` compares with that 0 to
// leave out the gap.
float widthOf(zelui::drawbot::FontInterface& font, const std::u16string& text) {
    if (text.empty()) return 0;
    return font.MeasureWidth(wide(text), std::int32_t(text.size()));
}

// Pixel-sized dots read crisp only without anti-aliasing, and only an unscaled
// transform keeps them on whole pixels.
bool transformIsUnscaled(const zelcore::geom::Matrix3x3& t) {
    // Compares the squared lengths of the first two rows with 1. A rotation keeps them at 1 and
    // passes, while scaling by 2 gives 4 and fails.
    const auto& m = t.m;
    return FloatNearlyEqual(m[0] * m[0] + m[1] * m[1] + m[2] * m[2], 1.0f, 1e-12f) &&
           FloatNearlyEqual(m[3] * m[3] + m[4] * m[4] + m[5] * m[5], 1.0f, 1e-12f);
}

void strokeDottedUnderline(Drawbot& drawbot, const RectF& value, float y, int alignment,
                           const ColorRGBA& color) {
    zelui::drawbot::SurfaceInterface& surface = *drawbot.GetSurface();
    if (transformIsUnscaled(surface.GetTransform()))
        surface.SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::None);
    zelui::drawbot::PenP pen(*drawbot.GetSupplier(), color, 1.0f);
    const float dashes[] = {1.0f, 1.0f};
    pen->SetDashArray(dashes, 2);
    zelui::drawbot::PathP path(*drawbot.GetSupplier());
    // The dash pattern starts where the path starts, so right-aligned text is underlined from its
    // right edge. The dots then stay in place there while the value's width changes. The extra
    // half unit carries the line just past the far end.
    if (alignment == 2) {
        path->MoveTo(PointT<float>{value.x + value.width, y});
        path->LineTo(PointT<float>{value.x - 0.5f, y});
    } else {
        path->MoveTo(PointT<float>{value.x, y});
        path->LineTo(PointT<float>{value.x + value.width + 0.5f, y});
    }
    surface.StrokePath(*pen, *path);
}

}  // namespace

// The gap is a quarter of the font size and exists only with a label. A value 30 wide, a label 10
// wide and size 12 make a block of 30 + 10 + 3 = 43, with the label starting 33 from its left
// edge. Two units are kept free at each side of the bounds. An empty value gives an empty layout,
// even if there is a label.
HotTextLayout LayoutHotText(zelui::drawbot::FontInterface& font, const RectF& bounds, int alignment,
                            const std::u16string& valueText, const std::u16string& label, float fontSize) {
    if (valueText.empty()) return {};
    const float v = widthOf(font, valueText), l = widthOf(font, label);
    const float total = v + l + (l != 0 ? fontSize * 0.25f : 0.0f);
    const RectF inner{bounds.x + 2, bounds.y, bounds.width - 4, bounds.height};
    HotTextLayout layout;
    layout.content = ResizeAligned(inner, alignment, total, inner.height);
    const RectF& c = layout.content;
    layout.value = {c.x, c.y, v, c.height};
    layout.label = {c.x + c.width - l, c.y, l, c.height};
    return layout;
}

void DrawHotText(Drawbot& drawbot, const RectF& bounds, int alignment, int drawState,
                 const std::u16string& valueText, const std::u16string& label, float fontSize,
                 const std::u16string& fontStyle) {
    if (valueText.empty()) return;
    SurfaceStateScope state(drawbot);
    zelui::drawbot::SurfaceInterface& surface = *drawbot.GetSurface();
    surface.SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
    UI_Node::ClipToRect(drawbot, bounds);
    zelui::drawbot::FontP font(*drawbot.GetSupplier(), ThemeGetString(kHotTextFamilyString).c_str(),
                               fontStyle.empty() ? nullptr : wide(fontStyle), fontSize);
    const HotTextLayout layout = LayoutHotText(*font, bounds, alignment, valueText, label, fontSize);
    const HotTextColors colors = hotTextColors(drawState);
    const RectF& value = layout.value;
    // Painted before the text so that it lies behind it; it reaches 2 units past the value on the
    // left and 1 on the right.
    if (drawState & kDrawFocused)
        FillRectColor({value.x - 2, value.y, value.width + 3, value.height}, drawbot,
                      ThemeGetColor(kColor_HotTextFocusFill));
    const float baseline = CenteredTextBaseline(*font, value);
    zelui::drawbot::BrushP textBrush(*drawbot.GetSupplier(), ThemeGetColor(colors.text));
    // The layout has already applied the alignment, so the value is drawn from its left edge
    // whatever `alignment` says. The width passed is the room left up to the right edge of the
    // bounds.
    surface.DrawTruncatedText(*textBrush, *font, wide(valueText), {value.x, baseline},
                              zelui::drawbot::TextAlignment::Left, zelui::drawbot::TextTruncation::None,
                              bounds.x + bounds.width - value.x);
    if (!label.empty()) {
        zelui::drawbot::BrushP labelBrush(*drawbot.GetSupplier(), ThemeGetColor(colors.label));
        // Anchored at its right edge, so the label ends exactly where the block ends, and on the
        // value's baseline although its own rectangle is separate.
        surface.DrawText(*labelBrush, *font, wide(label), {layout.label.x + layout.label.width, baseline},
                         zelui::drawbot::TextAlignment::Right);
    }
    if (value.width > 0 && value.height > 0)
        strokeDottedUnderline(drawbot, value, baseline + 2.0f, alignment, ThemeGetColor(colors.underline));
}

}  // namespace zelui::ui
