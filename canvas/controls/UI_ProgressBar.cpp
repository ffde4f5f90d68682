/*
 * Paints a progress bar from two images of the whole bar, one empty and one full, that meet where
 * the fill ends. SetProgress stores the counts and invalidates the strip between the old and new
 * fill ends, and Draw works out the fill again through the same FilledWidth. The images are
 * requested on a resize, or at a draw that finds them missing. A theme change drops them, so the
 * next visible draw paints them again in the new colours.
 */
#include "canvas_controls/UI_ProgressBar.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ThemedPrimitives.h"

#include <algorithm>
#include <cmath>

namespace zelui::ui {

UI_ProgressBar::UI_ProgressBar() {
    SetName("UI_ProgressBar");
    // The function holds a bare this, so it must be emptied before the bar is gone.
    themeListener_ = std::make_shared<Theme::ChangeListeners::Function>([this] { DropCachedSurfaces(); });
    ThemeAddChangeListener(themeListener_);
}

UI_ProgressBar::~UI_ProgressBar() {
    // The theme outlives the bar and keeps the token; an empty function is skipped.
    *themeListener_ = nullptr;
}

float UI_ProgressBar::FilledWidth(float width) const {
    // A total of 0 would divide by zero, and an amount past the total would paint
    // and invalidate beyond the bar.
    if (total_ == 0 || !(width > 0)) return 0;
    // Doubles divide large counts without a float's rounding: 50 of 200 on a width of 300 gives
    // 75.
    return width * float(std::min(double(amount_) / double(total_), 1.0));
}

void UI_ProgressBar::SetProgress(unsigned amount, unsigned total) {
    amount_ = amount;
    total_ = total;
    const RectF bounds = GetBounds(false);
    const float filled = std::floor(FilledWidth(bounds.width));
    const float difference = std::fabs(filled - lastFilledWidth_);
    // lastFilledWidth_ keeps its old value here, so steps smaller than a pixel add up until they
    // are worth a repaint.
    if (difference < 1) return;
    // The extra pixel covers the fractional end that Draw paints: going from 75 to 90.7 floors to
    // 90 and invalidates 16 pixels from 75.
    const RectL strip{long(std::min(filled, lastFilledWidth_)), long(bounds.y), long(difference + 1),
                      long(bounds.height)};
    lastFilledWidth_ = filled;
    Invalidate(&strip);
}

void UI_ProgressBar::DropCachedSurfaces() {
    images_.Drop();
    Invalidate(nullptr);
}

void UI_ProgressBar::OnResized(const RectF& bounds) {
    EnsureSurfaces(bounds);
}

void UI_ProgressBar::EnsureSurfaces(const RectF& bounds) {
    images_.Ensure(GetSupplier(), bounds, &UI_ProgressBar::PaintImage);
}

void UI_ProgressBar::PaintImage(Drawbot& drawbot, const RectF& r, bool full) {
    const RectF frame = InsetByMargins(r, {1, 0, 1, 1});
    // The full image's outer bevel is rounded less, so the fill's end reads square.
    FillRoundedRectGradient(drawbot, r, full ? 1.3f : 2.5f, ThemeGetColor(kEmbossStartColor),
                            ThemeGetColor(kEmbossEndColor), 0.41f, 90);
    FillRoundedRect({}, drawbot, frame, ThemeGetColor(kOuterLineColor), 2.0f);
    if (full) {
        FillRoundedRectGradient(drawbot, InsetByMargins(r, {2, 1, 2, 2}), 2.5f, ThemeGetColor(kFillStartColor),
                                ThemeGetColor(kFillEndColor), 0.63f, -90);
        return;
    }
    // These layers overlap and their order matters. Each later one covers most of the one before
    // and leaves a single row showing: at height 20 the glow spans rows 11 to 17 and the final
    // fill stops after row 16.
    const float x = r.x + 2, w = r.width - 4;
    FillRoundedRect({}, drawbot, {x, r.y + r.height - 9, w, 7}, ThemeGetColor(kBottomGlowColor), 1.3f);
    FillRoundedRect({}, drawbot, {x, r.y + 1, w, 7}, ThemeGetColor(kTopInnerShadow2Color), 1.3f);
    FillRoundedRect({}, drawbot, {x, r.y + 2, w, 7}, ThemeGetColor(kTopInnerShadow1Color), 1.3f);
    FillRoundedRect({}, drawbot, {x, r.y + 3, w, r.height - 6}, ThemeGetColor(kEmptyFillColor), 1.3f);
}

void UI_ProgressBar::Draw(Drawbot& drawbot) {
    const RectF b = GetBounds(false);
    const RectL visible = zelcore::geom::ToLongRect(b, zelcore::geom::RectRounding::Outward);
    if (!drawbot.GetSurface()->IsRectVisible(visible)) return;
    if (!images_.Present()) EnsureSurfaces(b);
    const float filled = FilledWidth(b.width);
    // The two rectangles share the edge at the fill's end and together cover the bar, so a fill of
    // 75 in 300 leaves 225 for the empty image.
    images_.Show(drawbot, false, {{b.x + filled, b.y, b.width - filled, b.height}});
    images_.Show(drawbot, true, {{b.x, b.y, filled, b.height}});
}

}  // namespace zelui::ui
