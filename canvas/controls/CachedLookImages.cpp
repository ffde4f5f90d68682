/*
 * Keeps two pictures of a control, its empty and its full look, and shows chosen parts of either.
 * Ensure paints both through the caller's painter, Show copies them through a clip, and Drop
 * discards them so that the next Ensure paints afresh.
 */
#include "canvas_controls/CachedLookImages.h"

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_drawbot/SupplierInterface.h"

namespace zelui::ui {

void CachedLookImages::Ensure(zelui::drawbot::SupplierInterface* supplier, const RectF& bounds,
                              const Painter& paint) {
    const long width = long(bounds.width), height = long(bounds.height);
    // Written as negated comparisons so that a NaN size is refused too.
    if (!supplier || !(bounds.width >= 1) || !(bounds.height >= 1)) return;
    if (Present()) {
        const zelui::drawbot::ImageP image = empty_->GetImage();
        // Both pictures are made together, so the size of one stands for both. Size is all that is
        // compared: after a change of colours the caller must call Drop first.
        if (image.Get() && long(image->GetWidth()) == width && long(image->GetHeight()) == height) return;
    }
    empty_.Reset(supplier->MakeBitmapSurface(width, height));
    full_.Reset(supplier->MakeBitmapSurface(width, height));
    const RectF whole{0, 0, float(width), float(height)};
    for (const bool full : {false, true}) {
        Drawbot drawbot(supplier, (full ? full_ : empty_).Get());
        SurfaceStateScope scope(drawbot);
        drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
        paint(drawbot, whole, full);
    }
}

void CachedLookImages::Drop() {
    empty_.Reset();
    full_.Reset();
}

void CachedLookImages::Show(Drawbot& drawbot, bool full, std::initializer_list<RectF> parts) {
    const Surface& surface = full ? full_ : empty_;
    if (!surface.Get()) return;
    const zelui::drawbot::ImageP image = surface->GetImage();
    if (!image.Get()) return;
    SurfaceStateScope scope(drawbot);
    zelui::drawbot::PathP path(*drawbot.GetSupplier());
    for (const RectF& part : parts) AddRectToPath(*path, part);
    // With the winding rule, parts that overlap stay inside the clip.
    drawbot.GetSurface()->ClipToPath(*path, zelui::drawbot::FillType::Winding);
    drawbot.GetSurface()->DrawImageAt(*image, {0, 0}, 1.0f);
}

}  // namespace zelui::ui
