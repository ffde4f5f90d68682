/*
 * Draws a check box with a label, flips its value when the button base reports a press, and paints
 * the tick or bar inside the box. NotifyButtonChanged goes through SetCheckValue, which also ends
 * the undetermined state, before the base passes the change on. Drawing turns the draw state into
 * theme colour numbers, fills nested rounded rectangles from the outside in, and hands the mark to
 * a short-lived DrawCheckbox. Layout, ideal size and hit testing all depend on the same check
 * size, so these must stay in step.
 */
#include "canvas_controls/UI_Checkbox.h"

#include "canvas_controls/CheckboxLayout.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

namespace {

// A run of eight consecutive theme colours plus the label colour, chosen once per draw from the
// state.
struct BoxColors {
    ColorID label, first;  // the eight box colours run from `first`
    float angle;
};

// The first matching bit wins, so a disabled box looks disabled even while hovered or down. A
// hovered box that is not down uses colours 85 to 92; the plain one uses 77 to 84.
BoxColors boxColorsOf(int state) {
    if (state & kDrawDisabled) return {53, 101, -90};
    if (state & kDrawDown) return {52, 93, 90};
    if (state & kDrawHovered) return {51, 85, 90};
    return {49, 77, -90};
}

}  // namespace

// The undetermined flag is read before it is cleared, because leaving that state needs a repaint
// even when the number stays the same: undetermined with a stored 1, set to 1, must change from
// bar to tick. ClearUndetermined runs before `checked` is written, so the UndeterminedChanged hook
// still sees the old number.
void SetCheckValue(UI_ControlView& control, int& checked, int value) {
    const bool wasUndetermined = control.IsUndetermined();
    control.ClearUndetermined();
    const bool changed = checked != value;
    checked = value;
    if (wasUndetermined || changed) control.Invalidate(nullptr);
}

UI_Checkbox::UI_Checkbox() {
    SetName("UI_Checkbox");
    SetUndetermined();
    SetCornerRadius(0);
    SetStrokeSizes(1.0f, 1.0f);
}

void UI_Checkbox::SetFontSize(float size) { SetFloatAndInvalidate(*this, fontSize_, size); }

void UI_Checkbox::SetCheckSize(float size) { SetFloatAndInvalidate(*this, checkSize_, size); }

// The value is flipped before the base call, so handlers told by the base read the new one. A
// nonzero value becomes 0, and the stored number decides this even if the box was showing the
// undetermined bar.
void UI_Checkbox::NotifyButtonChanged(std::uint8_t modifiers) {
    SetCheckValue(*this, checked_, checked_ == 0 ? 1 : 0);
    UI_Button::NotifyButtonChanged(modifiers);
}

bool UI_Checkbox::HitsBoxOrLabel(const PointT<float>& local) {
    return HitsMarkOrLabel(GetBounds(false), local, GetSupplier(), label_, fontSize_, checkSize_);
}

bool UI_Checkbox::HitTest(const PointT<float>& local) { return HitsBoxOrLabel(local); }

// Without a label or font size there is nothing to measure and the result is zero by zero, box
// included. Otherwise the width is text plus box plus gap, and the height is simply the current
// one.
std::pair<float, float> UI_Checkbox::CalcIdealSize(Drawbot& drawbot) {
    if (label_.empty() || fontSize_ == 0) return {0.0f, 0.0f};
    zelui::drawbot::FontP font(*drawbot.GetSupplier(), ThemeGetString(0).c_str(), nullptr, fontSize_);
    const float width = font->MeasureWidth(reinterpret_cast<const wchar_t*>(label_.c_str()),
                                           static_cast<std::int32_t>(label_.size()));
    return {width + checkSize_ + kCheckboxLabelGap, GetBounds(false).height};
}

void UI_Checkbox::Draw(Drawbot& drawbot) {
    const int state = GetDrawState();
    const RectF bounds = GetBounds(false);
    {
        SurfaceStateScope scope(drawbot);
        drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
        ClipToRect(drawbot, bounds);
        const CheckboxLayout layout = MakeCheckboxLayout(bounds, checkSize_);
        const RectF& box = layout.mark;
        const BoxColors colors = boxColorsOf(state);
        // Maps a one-based position in the run to a theme colour: when hovered, c(3) is 85 + 3 - 1
        // = 87. Focus replaces positions 7 and 8, the outermost fill, and leaves the inner ones as
        // the state chose them.
        auto c = [&](int n) -> const ColorRGBA& {
            if ((state & kDrawFocused) && n >= 7) return ThemeGetColor(kColor_FocusAdornmentColor);
            return ThemeGetColor(colors.first + n - 1);
        };
        // The fills overlap and go from the full box inwards, so a strip of each earlier one stays
        // visible as a rim. Changing their order would cover the inner ones.
        FillRoundedRectGradient(drawbot, box, 1.0f, c(7), c(8), 0.4121f, -90);
        FillRoundedRectGradient(drawbot, InsetByMargins(box, {1, 1, 1, 1}), 1.5f, c(5), c(6), 0.5374f, -90);
        FillRoundedRectGradient(drawbot, InsetByMargins(box, {2, 2, 2, 2}), 1.0f, c(3), c(4), 0.3901f,
                                colors.angle);
        FillRoundedRectGradient(drawbot, InsetByMargins(box, {2, 3, 2, 3}), 1.0f, c(1), c(2), 0.4011f,
                                colors.angle);
        DrawCheckbox mark(IsUndetermined(), checked_);
        mark.Draw(state, box, {0, 0}, drawbot, nullptr);
        // The label rectangle takes the height of the check box, so the text lines up with the box
        // rather than with the whole control.
        RectF labelRect = layout.label;
        labelRect.height = checkSize_;
        DrawLabelText(drawbot, labelRect, label_.c_str(), ThemeGetColor(colors.label),
                      ThemeGetString(7).c_str(), fontSize_, 0, 2);
    }
    // Children are drawn after the scope has closed, so the clip and anti-alias policy set above
    // do not carry over to them.
    DrawChildren(drawbot);
}

namespace {

using P = PointT<float>;

// Mark outlines are fractions of the box. In a box 14 high the inner bar runs from about 4 to 10
// and the outer from about 3 to 11, which leaves a bevel one unit high above and below.
constexpr P kBarInner[] = {{0.2858f, 0.2858f}, {0.7143f, 0.2858f}, {0.7143f, 0.7143f}, {0.2858f, 0.7143f}};
constexpr P kBarOuter[] = {{0.2858f, 0.2142f}, {0.7143f, 0.2142f}, {0.7143f, 0.7856f}, {0.2858f, 0.7856f}};
constexpr P kTickInner[] = {{0.2143f, 0.3571f}, {0.3571f, 0.3571f}, {0.5f, 0.5226f},
                            {0.8266f, 0.0714f}, {1.0f, 0.0714f},    {0.5f, 0.7143f}};
constexpr P kTickOuter[] = {{0.1429f, 0.3571f}, {0.4286f, 0.3571f}, {0.5f, 0.4286f}, {0.7381f, 0.0714f},
                            {0.9286f, 0.0714f}, {0.9286f, 0.2939f}, {0.5f, 0.8169f}};

template <std::size_t N>
zelui::drawbot::PathP polygon(Drawbot& drawbot, const P (&points)[N]) {
    zelui::drawbot::PathP path(*drawbot.GetSupplier());
    path->MoveTo(points[0]);
    for (std::size_t i = 1; i != N; ++i) path->LineTo(points[i]);
    path->ClosePath();
    return path;
}

// The first, second and bevel colour of a mark.
struct MarkColors {
    ColorID first, second, bevel;
};

// The disabled state has its own colour pair, while the other three share one pair and differ in
// the bevel. A disabled tick gives 115, 116 and bevel 124; a hovered bar gives 109, 110 and bevel
// 118.
MarkColors markColorsOf(int state, bool bar) {
    const int row = (state & kDrawDisabled) ? 3 : (state & kDrawDown) ? 2 : (state & kDrawHovered) ? 1 : 0;
    const ColorID start = bar ? 109 : 113;
    const ColorID bevel = (bar ? 117 : 121) + row;
    return row == 3 ? MarkColors{ColorID(start + 2), ColorID(start + 3), bevel}
                    : MarkColors{start, start + 1, bevel};
}

}  // namespace

void DrawCheckbox::Draw(int state, const RectF& box, const PointT<float>&, Drawbot& drawbot,
                        const ColorOverrideMap*) {
    if (box.IsEmpty() || (checked_ == 0 && !undetermined_)) return;
    // Undetermined takes precedence over the number. Without it, 1 is the one value that draws a
    // mark; 2, for example, leaves the box blank.
    if (!undetermined_ && checked_ != 1) return;
    SurfaceStateScope scope(drawbot);
    drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
    // Maps the unit square onto the box, so the outlines need no knowledge of its size. The scope
    // above restores the surface transform afterwards.
    zelcore::geom::Matrix3x3 unit;
    unit.ScaleAbout(box.width, box.height, 0, 0);
    unit.Translate(box.x, box.y);
    drawbot.GetSurface()->ConcatTransform(unit);
    const MarkColors colors = markColorsOf(state, undetermined_);
    zelui::drawbot::PathP outer = undetermined_ ? polygon(drawbot, kBarOuter) : polygon(drawbot, kTickOuter);
    zelui::drawbot::PathP inner = undetermined_ ? polygon(drawbot, kBarInner) : polygon(drawbot, kTickInner);
    zelui::drawbot::BrushP bevel(*drawbot.GetSupplier(), ThemeGetColor(colors.bevel));
    // The larger outline is filled first in the bevel colour; the inner shape then covers its
    // middle and leaves the edge showing.
    drawbot.GetSurface()->FillPath(*bevel, *outer, zelui::drawbot::FillType::Winding);
    const ColorRGBA& first = ThemeGetColor(colors.first);
    const ColorRGBA& second = ThemeGetColor(colors.second);
    // Gradient ends are in the same unit coordinates as the outlines. Both run straight down,
    // since x is equal at start and end, with the mean colour placed slightly below the middle at
    // 0.5374.
    const P start = undetermined_ ? P{0.2858f, 0.2858f} : P{0.5f, 0.0714f};
    const P end = undetermined_ ? P{0.2858f, 0.7143f} : P{0.5f, 0.8169f};
    const ColorRGBA stops[3] = {first, ColorMean(first, second), second};
    const float positions[3] = {0.0f, 0.5374f, 1.0f};
    FillPathThreeStopGradient(*inner, stops, drawbot, start, end, positions);
}

}  // namespace zelui::ui
