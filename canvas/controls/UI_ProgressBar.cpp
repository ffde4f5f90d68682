#include "canvas_controls/UI_ProgressBar.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_drawbot/SupplierInterface.h"

#include <algorithm>
#include <cmath>

namespace zelui::ui {

UI_ProgressBar::UI_ProgressBar() {
    SetName("UI_ProgressBar");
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
    return width * float(std::min(double(amount_) / double(total_), 1.0));
}

void UI_ProgressBar::SetProgress(unsigned amount, unsigned total) {
    amount_ = amount;
    total_ = total;
    const RectF bounds = GetBounds(false);
    const float filled = std::floor(FilledWidth(bounds.width));
    const float difference = std::fabs(filled - lastFilledWidth_);
    if (difference < 1) return;
    const RectL strip{long(std::min(filled, lastFilledWidth_)), long(bounds.y), long(difference + 1),
                      long(bounds.height)};
    lastFilledWidth_ = filled;
    Invalidate(&strip);
}

void UI_ProgressBar::DropCachedSurfaces() {
    emptySurface_.Reset();
    filledSurface_.Reset();
    Invalidate(nullptr);
}

void UI_ProgressBar::OnResized(const RectF& bounds) {
    EnsureSurfaces(bounds);
}

void UI_ProgressBar::EnsureSurfaces(const RectF& bounds) {
    zelui::drawbot::SupplierInterface* supplier = GetSupplier();
    const long width = long(bounds.width), height = long(bounds.height);
    if (!supplier || width <= 0 || height <= 0) return;
    if (emptySurface_.Get() && filledSurface_.Get()) {
        const zelui::drawbot::ImageP image = emptySurface_->GetImage();
        if (image.Get() && long(image->GetWidth()) == width && long(image->GetHeight()) == height) return;
    }
    emptySurface_.Reset(supplier->MakeBitmapSurface(width, height));
    filledSurface_.Reset(supplier->MakeBitmapSurface(width, height));
    PaintSurfaces(RectF{0, 0, float(width), float(height)});
}

void UI_ProgressBar::PaintSurfaces(const RectF& r) {
    zelui::drawbot::SupplierInterface* supplier = GetSupplier();
    if (!supplier || !emptySurface_.Get() || !filledSurface_.Get()) return;
    const RectF frame = InsetByMargins(r, {1, 0, 1, 1});
    {
        Drawbot drawbot(supplier, emptySurface_.Get());
        SurfaceStateScope scope(drawbot);
        drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
        FillRoundedRectGradient(drawbot, r, 2.5f, ThemeGetColor(kEmbossStartColor),
                                ThemeGetColor(kEmbossEndColor), 0.41f, 90);
        FillRoundedRect({}, drawbot, frame, ThemeGetColor(kOuterLineColor), 2.0f);
        const float x = r.x + 2, w = r.width - 4;
        FillRoundedRect({}, drawbot, {x, r.y + r.height - 9, w, 7}, ThemeGetColor(kBottomGlowColor), 1.3f);
        FillRoundedRect({}, drawbot, {x, r.y + 1, w, 7}, ThemeGetColor(kTopInnerShadow2Color), 1.3f);
        FillRoundedRect({}, drawbot, {x, r.y + 2, w, 7}, ThemeGetColor(kTopInnerShadow1Color), 1.3f);
        FillRoundedRect({}, drawbot, {x, r.y + 3, w, r.height - 6}, ThemeGetColor(kEmptyFillColor), 1.3f);
    }
    {
        Drawbot drawbot(supplier, filledSurface_.Get());
        SurfaceStateScope scope(drawbot);
        drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
        FillRoundedRectGradient(drawbot, r, 1.3f, ThemeGetColor(kEmbossStartColor),
                                ThemeGetColor(kEmbossEndColor), 0.41f, 90);
        FillRoundedRect({}, drawbot, frame, ThemeGetColor(kOuterLineColor), 2.0f);
        FillRoundedRectGradient(drawbot, InsetByMargins(r, {2, 1, 2, 2}), 2.5f, ThemeGetColor(kFillStartColor),
                                ThemeGetColor(kFillEndColor), 0.63f, -90);
    }
}

void UI_ProgressBar::Draw(Drawbot& drawbot) {
    const RectF b = GetBounds(false);
    const RectL visible = zelcore::geom::ToLongRect(b, zelcore::geom::RectRounding::Outward);
    if (!drawbot.GetSurface()->IsRectVisible(visible)) return;
    if (!HasCachedSurfaces()) EnsureSurfaces(b);
    const float filled = FilledWidth(b.width);
    auto show = [&](CachedSurface& surface, const RectF& part) {
        if (!surface.Get()) return;
        const zelui::drawbot::ImageP image = surface->GetImage();
        if (!image.Get()) return;
        SurfaceStateScope scope(drawbot);
        ClipToRect(drawbot, part);
        drawbot.GetSurface()->DrawImageAt(*image, {0, 0}, 1.0f);
    };
    show(emptySurface_, {b.x + filled, b.y, b.width - filled, b.height});
    show(filledSurface_, {b.x, b.y, filled, b.height});
}

}  // namespace zelui::ui
