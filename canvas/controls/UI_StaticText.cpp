/*
 * Shows a text label on one or several lines, with an optional shadow, and measures it for hit
 * testing and sizing. Both text setters go through StoreText, which also keeps the line breaks in
 * the form that multi-line drawing uses. Drawing and measuring build their font with MakeFont, so
 * they agree on family, style and size.
 */
#include "canvas_controls/UI_StaticText.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/TextLayout.h"
#include "canvas_core/LineEndings.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

namespace {

using zelui::drawbot::BrushP;
using zelui::drawbot::FontP;
using zelui::drawbot::TextAlignment;
using zelui::drawbot::TextTruncation;

// The cast relies on wchar_t being 16 bits wide, as it is on Windows. The pointer is good only
// while the string lives unchanged.
const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
// Counts UTF-16 units, so a character outside the basic plane counts as two.
std::int32_t lengthOf(const std::u16string& text) { return static_cast<std::int32_t>(text.size()); }

// Truncation codes beyond the known ones draw the line uncut rather than
// reaching the surface as an unknown mode.
TextTruncation truncationOf(int code) {
    return code >= 0 && code <= 3 ? static_cast<TextTruncation>(code) : TextTruncation::None;
}

}  // namespace

UI_StaticText::UI_StaticText() { SetName("UI_StaticText"); }

std::u16string UI_StaticText::GetFontFamily() const {
    const std::wstring& family = ThemeGetString(kFontFamilyString);
    return {family.begin(), family.end()};
}

void UI_StaticText::StoreText(std::u16string text) {
    // The state is read before it is cleared, because leaving the undetermined state needs a
    // repaint even when the new text equals the old.
    const bool wasUndetermined = IsUndetermined();
    if (wasUndetermined) ClearUndetermined();
    const bool changed = text != text_;
    if (changed) text_ = std::move(text);
    if (changed || wasUndetermined) Invalidate(nullptr);
    if (multiLine_) UseCrLfBreaks();
}

void UI_StaticText::SetText(const std::u16string& text) { StoreText(text); }

void UI_StaticText::SetTextW(const char16_t* text) {
    // Building a string from a null pointer is undefined, so null is taken as empty text.
    StoreText(text ? std::u16string(text) : std::u16string());
}

// The normalizer works on a wide string, so the text is copied out and back unit by unit.
void UI_StaticText::UseCrLfBreaks() {
    std::wstring text(text_.begin(), text_.end());
    zelcore::normalize_line_endings(text, zelcore::kLineEndingCrLf);
    text_.assign(text.begin(), text.end());
}

void UI_StaticText::SetFontSize(float size) { SetFloatAndInvalidate(*this, fontSize_, size); }

void UI_StaticText::SetFontStyle(const std::u16string& style) {
    SetTextAndInvalidate(*this, fontStyle_, style);
}

void UI_StaticText::SetTextTruncation(int truncation) {
    if (textTruncation_ == truncation) return;
    textTruncation_ = truncation;
    Invalidate(nullptr);
}

void UI_StaticText::SetAlignment(int alignment) {
    if (textAlignment_ == alignment) return;
    textAlignment_ = alignment;
    Invalidate(nullptr);
}

void UI_StaticText::SetMultiLine(bool multiLine) {
    if (multiLine_ == multiLine) return;
    multiLine_ = multiLine;
    // Text stored in single-line mode has not been converted yet, so it is done here. Switching
    // the mode off again leaves the converted breaks in the text.
    if (multiLine_) UseCrLfBreaks();
    Invalidate(nullptr);
}

void UI_StaticText::SetTextColor(const ColorRGBA& color) {
    // From now on the custom colour replaces the theme's normal text colour, but a disabled
    // control still draws in the theme's disabled colour.
    useTextColor_ = true;
    textColor_ = color;
}

zelui::drawbot::FontP UI_StaticText::MakeFont(zelui::drawbot::SupplierInterface& supplier) const {
    // wide() hands out a pointer into this string, so it must stay alive until the font has been
    // built. An empty style is passed as null.
    const std::u16string family = GetFontFamily();
    return FontP(supplier, wide(family), fontStyle_.empty() ? nullptr : wide(fontStyle_), fontSize_);
}

float UI_StaticText::MeasureTextWidth() {
    if (text_.empty()) return 0.0f;
    zelui::drawbot::SupplierInterface* supplier = GetSupplier();
    if (!supplier) return 0.0f;
    FontP font = MakeFont(*supplier);
    return font->MeasureWidth(wide(text_), lengthOf(text_));
}

// Narrows the hit area from the whole bounds to a rectangle as wide as the text and aligned like
// it, so the blank space beside a short label does not count. When the width is 0, as for empty
// text or a missing supplier, the whole bounds stay active.
bool UI_StaticText::HitTest(const PointT<float>& local) {
    if (!UI_ControlView::HitTest(local)) return false;
    const float width = MeasureTextWidth();
    if (width == 0) return true;
    const RectF bounds = GetBounds(false);
    return ResizeAligned(bounds, textAlignment_, width, bounds.height).Contains(local);
}

void UI_StaticText::Draw(Drawbot& drawbot) {
    if (!text_.empty()) {
        const bool disabled = IsDisabled();
        const ColorRGBA color = disabled        ? ThemeGetColor(kDisabledTextColor)
                                : useTextColor_ ? textColor_
                                                : ThemeGetColor(kNormalTextColor);
        SurfaceStateScope state(drawbot);
        zelui::drawbot::SurfaceInterface& surface = *drawbot.GetSurface();
        surface.SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
        const RectF bounds = GetBounds(false);
        ClipToRect(drawbot, bounds);
        FontP font = MakeFont(*drawbot.GetSupplier());
        BrushP brush(*drawbot.GetSupplier(), color);
        // A light theme lifts the shadow above the text instead of dropping it.
        const float shift = ThemeIsLight() ? -1.0f : 1.0f;
        if (multiLine_) {
            const auto alignment =
                static_cast<TextAlignment>(AlignedAnchorPoint(bounds, textAlignment_).second);
            if (useShadow) {
                BrushP shadow(*drawbot.GetSupplier(),
                              ThemeGetColor(disabled ? kDisabledShadowColor : kNormalShadowColor));
                // The height shrinks by the same amount as the top moves, so the bottom edge stays
                // put. With y 10, height 20 and a shift of 1 the box runs from 11 to 30; with a
                // shift of -1 it runs from 9 to 30.
                const RectF box{bounds.x, bounds.y + shift, bounds.width, bounds.height - shift};
                surface.DrawTextInBox(*shadow, *font, wide(text_), box, alignment);
            }
            // Drawn after the shadow so that the text lies on top of it.
            surface.DrawTextInBox(*brush, *font, wide(text_), bounds, alignment);
        } else {
            auto [anchor, used] = AlignedAnchorPoint(bounds, textAlignment_);
            // The anchor supplies only the horizontal place; the vertical one is replaced by a
            // baseline that centres the line in the bounds.
            anchor.y = CenteredTextBaseline(*font, bounds);
            const auto alignment = static_cast<TextAlignment>(used);
            const TextTruncation truncation = truncationOf(textTruncation_);
            if (useShadow) {
                BrushP shadow(*drawbot.GetSupplier(),
                              ThemeGetColor(disabled ? kDisabledShadowColor : kNormalShadowColor));
                surface.DrawTruncatedText(*shadow, *font, wide(text_), {anchor.x, anchor.y + shift},
                                          alignment, truncation, bounds.width);
            }
            surface.DrawTruncatedText(*brush, *font, wide(text_), anchor, alignment, truncation,
                                      bounds.width);
        }
    }
    DrawChildren(drawbot);
}

// A single line reports its natural width and the font's ascent plus descent. Multi-line text
// keeps the current width and reports the height it needs at that width, so the bounds must be set
// first; without a width the result is zero by zero.
std::pair<float, float> UI_StaticText::CalcIdealSize(Drawbot& drawbot) {
    if (text_.empty()) return {0.0f, 0.0f};
    FontP font = MakeFont(*drawbot.GetSupplier());
    if (!multiLine_)
        return {drawbot.GetSurface()->MeasureTextWidth(*font, wide(text_), lengthOf(text_)),
                font->GetAscent() + font->GetDescent()};
    const float width = GetBounds(false).width;
    if (width <= 0) return {0.0f, 0.0f};
    return {width, font->MeasureHeight(wide(text_), width, lengthOf(text_))};
}

}  // namespace zelui::ui
