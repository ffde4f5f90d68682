/*
 * Draws single-line labels centred vertically in a rectangle: plain, with a shadow, or in the
 * button colours for a state. The three entry points share `TextBaselineInRect` for the height.
 * The first two leave the horizontal anchor to `drawLabel`, while `DrawThemedButtonText` works out
 * its own from margin and offset. Shadows are the same text drawn first at a shifted height.
 */
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zelui::ui {

using zelui::drawbot::BrushP;
using zelui::drawbot::FontP;
using zelui::drawbot::TextAlignment;
using zelui::drawbot::TextTruncation;

namespace {

const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// Must agree with the alignment passed to the surface, which sets the text against this point:
// middle for 1, right edge for 2, left edge otherwise.
float anchorX(const RectF& rect, int alignment) {
    if (alignment == 1) return rect.x + rect.width / 2;
    if (alignment == 2) return rect.x + rect.width;
    return rect.x;
}

void drawLabel(Drawbot& drawbot, zelui::drawbot::FontInterface& font, const RectF& rect, const char16_t* text,
               const ColorRGBA& color, float yOffset, int alignment, int truncation) {
    BrushP brush(*drawbot.GetSupplier(), color);
    // The offset is added after the baseline has been rounded, so a shadow keeps its exact
    // distance from the text.
    const PointT<float> at{anchorX(rect, alignment), TextBaselineInRect(rect, font) + yOffset};
    drawbot.GetSurface()->DrawTruncatedText(*brush, font, wide(text), at,
                                            static_cast<TextAlignment>(alignment),
                                            static_cast<TextTruncation>(truncation), rect.width);
}

}  // namespace

// Centres ascent plus descent and rounds to a whole unit, with 0.1 added so that fractions a
// little under one half go up too. For y 10, height 20, ascent 9 and descent 3 it is floor(10 + 9
// + 4 + 0.6) = 23. Text taller than the rectangle sticks out evenly above and below, before
// rounding.
float TextBaselineInRect(const RectF& rect, zelui::drawbot::FontInterface& font) {
    const float ascent = font.GetAscent(), descent = font.GetDescent();
    return std::floor(rect.y + ascent + (rect.height - (ascent + descent)) * 0.5f + 0.1f + 0.5f);
}

void DrawLabelText(Drawbot& drawbot, const RectF& rect, const char16_t* text, const ColorRGBA& color,
                   const wchar_t* family, float size, int alignment, int truncation) {
    if (!text || size == 0) return;
    FontP font(*drawbot.GetSupplier(), family, nullptr, size);
    drawLabel(drawbot, *font, rect, text, color, 0, alignment, truncation);
}

void DrawEmbossedLabelText(Drawbot& drawbot, const RectF& rect, const char16_t* text, const ColorRGBA& color,
                           const ColorRGBA& shadow, const wchar_t* family, float size, float shadowOffset,
                           int alignment, int truncation) {
    if (!text || size == 0) return;
    FontP font(*drawbot.GetSupplier(), family, nullptr, size);
    // The shadow goes first so that the text covers it where they overlap.
    drawLabel(drawbot, *font, rect, text, shadow, shadowOffset, alignment, truncation);
    drawLabel(drawbot, *font, rect, text, color, 0, alignment, truncation);
}

void DrawThemedButtonText(Drawbot& drawbot, int state, const RectF& rect, const PointT<float>& offset,
                          const char16_t* text, float size, float margin, int alignment, float opacity,
                          const ColorOverrideMap* overrides) {
    if (!text || size == 0) return;
    const bool disabled = state & kDrawDisabled;
    // An enabled button adds the low two bits of the state to 49, giving 49 to 52; a disabled one
    // has just the two ids for up and down.
    const ColorID textId = disabled ? ((state & kDrawDown) ? 54 : 53) : 49 + (state & 3);
    const ColorID shadowId = disabled ? 56 : 55;
    // Copies, because the opacity below is multiplied into them and must not change the stored
    // colours. Text and shadow fade by the same factor.
    ColorRGBA color = ThemeGetColor(LookupColorOverride(overrides, textId));
    ColorRGBA shadow = ThemeGetColor(LookupColorOverride(overrides, shadowId));
    if (opacity != 1.0f) {
        color.alpha *= opacity;
        shadow.alpha *= opacity;
    }
    FontP font(*drawbot.GetSupplier(), ThemeGetString(6).c_str(), nullptr, size);
    // Starts from the centre and moves out by half the width less the margin. With x 10, width 80,
    // margin 5 and no offset, the centre is 50, left alignment gives 15 and right gives 85;
    // centred text ignores the margin.
    PointT<float> at{rect.x + rect.width / 2 + offset.x, TextBaselineInRect(rect, *font) + offset.y};
    if (alignment == 0) at.x -= rect.width / 2 - margin;
    if (alignment == 2) at.x += rect.width / 2 - margin;
    // The shadow lies one unit above the text in a light theme and one below it otherwise.
    const float shadowShift = ThemeIsLight() ? -1.0f : 1.0f;
    const auto align = static_cast<TextAlignment>(alignment);
    BrushP shadowBrush(*drawbot.GetSupplier(), shadow);
    // No truncation is asked for, so a long label runs past the rectangle unless the caller has
    // set a clip, as `DrawThemedButtonFrame` does around its face.
    drawbot.GetSurface()->DrawTruncatedText(*shadowBrush, *font, wide(text), {at.x, at.y + shadowShift},
                                            align, TextTruncation::None, 0);
    BrushP brush(*drawbot.GetSupplier(), color);
    drawbot.GetSurface()->DrawTruncatedText(*brush, *font, wide(text), at, align, TextTruncation::None, 0);
}

}  // namespace zelui::ui
