/*
 * Shows an audio level as a bar over a 48 dB range, with a clip indicator that stays lit until
 * cleared. SetLevel turns a linear level into a fraction of the bar, lets it fall back gradually
 * and invalidates only the strip that changed. The look is painted once into two cached images,
 * one empty and one full, and Draw puts slices of them side by side at the bar's end. A theme
 * change drops the images, and the next Draw makes them again. Pointer moves set a tooltip with
 * the decibels at that place, and a left click clears the clip indicator.
 */
#include "canvas_controls/UI_LevelMeter.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_core/NumberText.h"
#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_nodes/UI_NodeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zelui::ui {

namespace {

using zelui::drawbot::PathP;
using zelui::drawbot::PenP;

// The bar's lower end stands for -48 dB and its upper end for 0 dB; DecibelFraction and DecibelsAt
// both rest on this.
constexpr float kDecibelRange = 48.0f;
constexpr char kOverKey[] = "$$$/zelui/controls/UI_LevelMeter/Over=Over";

std::u16string toU16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

void strokeNotchedLine(Drawbot& drawbot, const PointT<float> (&points)[5], ColorID color) {
    PathP path(*drawbot.GetSupplier());
    path->MoveTo(points[0]);
    for (int i = 1; i < 5; ++i) path->LineTo(points[i]);
    PenP pen(*drawbot.GetSupplier(), ThemeGetColor(color), 1.0f);
    drawbot.GetSurface()->StrokePath(*pen, *path);
}

}  // namespace

UI_LevelMeter::UI_LevelMeter() {
    SetName("UI_LevelMeter");
    // The function captures this as a raw pointer, so it must be emptied before the meter goes
    // away.
    themeListener_ = std::make_shared<Theme::ChangeListeners::Function>([this] { DropCachedSurfaces(); });
    ThemeAddChangeListener(themeListener_);
}

UI_LevelMeter::~UI_LevelMeter() {
    // The theme outlives the meter and keeps the token; an empty function is skipped.
    *themeListener_ = nullptr;
}

float UI_LevelMeter::DecibelFraction(float value) {
    // The floor of 1e-8 keeps log10 away from zero and gives -160 dB, which the next line turns
    // into 0. A value of 0.5 is about -6 dB, so (48 - 6) / 48 gives roughly 0.875 of the bar.
    const float decibels = 20.0f * std::log10(std::max(value, 1e-8f));
    return std::max(decibels + kDecibelRange, 0.0f) / kDecibelRange;
}

void UI_LevelMeter::SetLevel(float value) {
    // NaN and anything not above 0 count as silence, anything past full scale as full.
    const float clamped = value > 0 ? std::min(value, 1.0f) : 0.0f;
    const float fraction = DecibelFraction(clamped);
    if (fraction >= displayLevel_)
        displayLevel_ = fraction;
    else
        displayLevel_ = std::max({displayLevel_ - fallStep, fraction, 0.0f});
    level_ = displayLevel_;
    const RectF b = GetBounds(false);
    const float axis = isVertical ? b.height : b.width;
    const float length = std::max(std::floor(level_ * (axis - ReservedLength())), 0.0f);
    const float difference = std::fabs(length - lastBarLength_);
    // A change of less than one unit returns without storing the length, so small steps add up
    // until they are worth a repaint. The negated test also returns for NaN.
    if (!(difference >= 1)) return;
    const float larger = std::max(length, lastBarLength_), smaller = std::min(length, lastBarLength_);
    // Covers the space between the old and new bar ends with a little to spare. In a vertical
    // meter 100 high, going from 40 to 50 moves the top from y 60 to 50, and the strip runs from
    // 49 to 61.
    const RectL strip = isVertical ? RectL{long(b.x), long(b.height - larger) - 1, long(b.width),
                                           long(difference + 1) + 1}
                                   : RectL{long(smaller), long(b.y), long(difference + 1), long(b.height)};
    lastBarLength_ = length;
    Invalidate(&strip);
}

RectF UI_LevelMeter::IndicatorStrip() const {
    const RectF b = const_cast<UI_LevelMeter*>(this)->GetBounds(false);
    const float size = float(clipIndicatorSize);
    return isVertical ? RectF{b.x, b.y, b.width, size} : RectF{b.width - (size + 1), b.y, size + 1, b.height};
}

// The state latches: repeated calls return without a repaint, and only ClearClip resets it.
void UI_LevelMeter::SetClipped() {
    if (clipped_) return;
    clipped_ = true;
    const RectL strip = zelcore::geom::ToLongRect(IndicatorStrip(), zelcore::geom::RectRounding::Outward);
    Invalidate(&strip);
}

void UI_LevelMeter::ClearClip() {
    if (!clipped_) return;
    clipped_ = false;
    const RectL strip = zelcore::geom::ToLongRect(IndicatorStrip(), zelcore::geom::RectRounding::Outward);
    Invalidate(&strip);
}

// Only drops the images; Draw finds them absent and rebuilds them with the current theme colours.
void UI_LevelMeter::DropCachedSurfaces() {
    images_.Drop();
    Invalidate(nullptr);
}

void UI_LevelMeter::OnResized(const RectF& bounds) {
    EnsureSurfaces(bounds);
}

void UI_LevelMeter::EnsureSurfaces(const RectF& bounds) {
    // The painter is given a flag that tells which of the two images, empty or full, it has to
    // paint.
    images_.Ensure(GetSupplier(), bounds,
                   [this](Drawbot& drawbot, const RectF& r, bool full) { PaintImage(drawbot, r, full); });
}

// Paints one of the two cached images. Frame, background, edge shading and separator are the same
// in both, so slices of the two join without a visible seam; the coloured zones and the lit
// indicator are added only when full is true.
void UI_LevelMeter::PaintImage(Drawbot& drawbot, const RectF& r0, bool full) const {
    const RectF r1 = InsetByMargins(r0, {1, 0, 1, 1});
    const RectF r2 = InsetByMargins(r0, {2, 1, 2, 2});
    const float c = ReservedLength();
    const float a = (isVertical ? r2.height : r2.width) - c;
    // Sizes the zones from the thresholds as fractions of the usable length. With a of 100,
    // warning at 0.9 and caution at 0.7, w is 10, cz is 20 and n is 70. The last zone takes the
    // remainder, so rounding leaves no gap between them.
    const float w = float(zelcore::geom::RoundToLong((1 - warningThreshold) * a));
    const float cz = float(zelcore::geom::RoundToLong((1 - cautionThreshold) * a - w));
    const float n = a - w - cz;
    const float gradientAngle = isVertical ? 90.0f : 0.0f;

    FillRoundedRectGradient(drawbot, r0, 3.0f, ThemeGetColor(kBevelStartColor), ThemeGetColor(kBevelEndColor),
                            0.42f, 90);
    FillRoundedRectGradient(drawbot, r1, 2.0f, ThemeGetColor(kOutlineStartColor),
                            ThemeGetColor(kOutlineEndColor), isVertical ? 0.21f : 0.42f, -90);
    FillRoundedRect({}, drawbot, r2, ThemeGetColor(kBackgroundColor), 1.0f);

    // The sides where two zones meet stay square.
    const SideFlags normalSides = isVertical ? SideFlags{true, false, true, true} : SideFlags{true, true, false, true};
    const SideFlags warningSides = isVertical ? SideFlags{true, true, true, false} : SideFlags{false, true, true, true};
    if (full) {
        RectF normal, caution, warning;
        if (isVertical) {
            // A vertical meter is laid out from the top, with the reserved length first, then
            // warning, caution and normal; a horizontal one runs the other way, from normal at the
            // left.
            warning = {r2.x, r2.y + c, r2.width, w};
            caution = {r2.x, r2.y + c + w, r2.width, cz};
            const float top = r2.y + c + w + cz;
            normal = {r2.x, top, r2.width, r2.y + r2.height - top};
        } else {
            normal = {r2.x, r2.y, n, r2.height};
            caution = {r2.x + n, r2.y, cz, r2.height};
            warning = {r2.x + n + cz, r2.y, w, r2.height};
        }
        FillRoundedRectGradient(drawbot, normal, 1.0f, ThemeGetColor(kNormalStartColor),
                                ThemeGetColor(kNormalEndColor), 0.3f, gradientAngle, normalSides);
        FillRectColor(caution, drawbot, ThemeGetColor(kCautionColor));
        FillRoundedRectGradient(drawbot, warning, 1.0f, ThemeGetColor(kWarningStartColor),
                                ThemeGetColor(kWarningEndColor), 0.53f, gradientAngle, warningSides);
    }

    if (isVertical) {
        FillEdgeBand(drawbot, {r2.x + 2, r2.y}, 1.0f, r2.height, true, true, ThemeGetColor(kShadowColor));
        FillEdgeBand(drawbot, {r2.x + r2.width - 2, r2.y}, 1.0f, r2.height, true, false,
                     ThemeGetColor(kHighlightColor));
    } else {
        FillEdgeBand(drawbot, {r2.x + r2.width, r2.y + 2}, 1.0f, r2.width, false, true, ThemeGetColor(kShadowColor));
        FillEdgeBand(drawbot, {r2.x + r2.width, r2.y + r2.height - 2}, 1.0f, r2.width, false, false,
                     ThemeGetColor(kHighlightColor));
    }

    if (!showClipIndicator) return;
    const float size = float(clipIndicatorSize);
    if (full) {
        SurfaceStateScope scope(drawbot);
        const RectF indicator = isVertical ? RectF{r2.x, r2.y, r2.width, size}
                                           : RectF{r2.x + r2.width - size, r2.y, size, r2.height};
        FillRoundedRectGradient(drawbot, indicator, 1.0f, ThemeGetColor(kWarningStartColor),
                                ThemeGetColor(kWarningEndColor), 0.53f, gradientAngle, warningSides);
    }
    // The notched separator between the indicator and the bar: a shadow line, then
    // the outline colour one unit nearer the indicator.
    PointT<float> lineA[5], lineB[5];
    if (isVertical) {
        // The half unit centres the one unit wide stroke on a pixel row. The three middle points
        // make a notch one unit deep that points towards the bar.
        const float y0 = r2.y + size - 0.5f, xm = r2.x + (r2.width - 2) / 2;
        const PointT<float> points[5] = {{r2.x, y0}, {xm, y0}, {xm + 1, y0 + 1}, {xm + 2, y0}, {r2.x + r2.width, y0}};
        for (int i = 0; i < 5; ++i) lineA[i] = points[i], lineB[i] = {points[i].x, points[i].y + 1};
    } else {
        const float x0 = r2.x + r2.width - size + 0.5f, ym = r2.y + (r2.height - 2) / 2;
        const PointT<float> points[5] = {{x0, r2.y}, {x0, ym}, {x0 - 1, ym + 1}, {x0, ym + 2}, {x0, r2.y + r2.height}};
        for (int i = 0; i < 5; ++i) lineA[i] = points[i], lineB[i] = {points[i].x + 1, points[i].y};
    }
    strokeNotchedLine(drawbot, lineB, kShadowColor);
    strokeNotchedLine(drawbot, lineA, kOutlineStartColor);
}

void UI_LevelMeter::Draw(Drawbot& drawbot) {
    const RectF b = GetBounds(false);
    const RectL visible = zelcore::geom::ToLongRect(b, zelcore::geom::RectRounding::Outward);
    if (!drawbot.GetSurface()->IsRectVisible(visible)) return;
    const float c = ReservedLength();
    // The length is rounded to whole units here, unlike in SetLevel, which rounds down to find
    // what to repaint.
    float length = isVertical ? float(zelcore::geom::RoundToLong(level_ * (b.height - (c + 1))))
                              : float(zelcore::geom::RoundToLong(level_ * (b.width - c)));
    // Keeps the horizontal bar off the separator. With a width of 100 and c of 10, a full level
    // gives 90, which is cut to 88.
    if (!isVertical && b.width - length < c + 2) length = b.width - (c + 2);
    length = std::max(length, 0.0f);
    if (!images_.Present()) EnsureSurfaces(b);
    const RectF empty = isVertical ? RectF{b.x, b.y, b.width, b.height - length}
                                   : RectF{b.x + length, b.y, b.width - length, b.height};
    const RectF bar = isVertical ? RectF{b.x, b.y + b.height - length, b.width, length}
                                 : RectF{b.x, b.y, length, b.height};
    // The two slices meet at the bar's end and together cover the whole bounds.
    images_.Show(drawbot, false, {empty});
    if (showClipIndicator && clipped_)
        images_.Show(drawbot, true, {bar, IndicatorStrip()});
    else
        images_.Show(drawbot, true, {bar});
}

float UI_LevelMeter::DecibelsAt(const PointT<float>& local) {
    // The indicator's length counts here even when it is hidden.
    const RectF b = GetBounds(false);
    const float size = float(clipIndicatorSize);
    const float span = isVertical ? b.height - size - 1 : b.width - size;
    // A meter with no room beyond the indicator reports 0 dB instead of dividing by zero or by a
    // negative span.
    if (!(span > 0)) return 0;
    // In a vertical meter 100 high with an indicator of 9, span is 90: y 10 gives 0 dB and y 55
    // gives -24 dB. Places in the indicator come out above 0, which UpdateToolTip shows as the
    // over text.
    const float decibels = isVertical ? (1 - (local.y - size - 1) / span) * kDecibelRange - kDecibelRange
                                      : local.x / span * kDecibelRange - kDecibelRange;
    return std::isfinite(decibels) ? decibels : 0.0f;
}

void UI_LevelMeter::UpdateToolTip(const PointT<float>& local) {
    const float decibels = DecibelsAt(local);
    const std::u16string text =
        decibels > 0 ? LocalizedText(kOverKey) : toU16(zelcore::format_number_2(decibels) + L" dB");
    const std::u16string current = GetToolTip();
    // Many pointer moves give the same text, and these must not touch the tooltip again.
    if (text == current) return;
    // A tip already up follows the pointer at once rather than after the delay.
    if (!current.empty())
        if (UI_NodeManager* manager = UI_NodeManager::Get()) manager->ToolTips().UpdateForNode(this, true);
    SetToolTip(text);
}

bool UI_LevelMeter::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (event.IsSingleClick(kButtonLeft)) {
        // The indicator is cleared before the handler runs, so the handler already sees the meter
        // unclipped.
        ClearClip();
        if (clickHandler) clickHandler(*this);
        return true;
    }
    if (event.IsSingleClick(kButtonRight)) {
        if (rightClickHandler) rightClickHandler(*this, event);
        return true;
    }
    // A move updates the tooltip but is still reported as unhandled.
    if (event.kind == kMouseMove) UpdateToolTip(event.position);
    return false;
}

}  // namespace zelui::ui
