#pragma once

#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_drawbot/DrawingResources.h"
#include "canvas_nodes/Matrix3x3.h"

// Before the declarations, so that every file sees DrawText under the one name
// <windows.h> gives it.
#include <windows.h>

#include <cstdint>
#include <exception>

namespace zelui::drawbot {

class ImageP;

// Something to draw on. The state (transform, clip, quality) is a stack; coordinates
// are in the current transform's space. A few operations are implemented here in
// terms of the others.
class SurfaceInterface : public zelcore::utility::RefCountedObject {
public:
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    virtual void FillRect(const ColorRGBA& color, const RectT<float>& rect) = 0;
    virtual void FillPath(BrushInterface& brush, PathInterface& path, FillType fillType) = 0;
    virtual void StrokePath(PenInterface& pen, PathInterface& path) = 0;
    virtual void FillPathWithShader(ShaderInterface& shader, PathInterface& path, FillType fillType) = 0;
    // The clip only narrows.
    virtual void ClipToPath(PathInterface& path, FillType fillType) = 0;
    virtual RectT<long> GetClipBounds() = 0;
    // Narrows the rectangle to its visible part; nothing visible gives a width or height of 0.
    virtual RectT<long> TrimToVisible(const RectT<long>& rect);
    virtual RectT<long> TrimToVisibleHorizontally(const RectT<long>& rect);
    virtual RectT<long> TrimToVisibleVertically(const RectT<long>& rect);
    virtual bool IsRectVisible(const RectT<long>& rect) = 0;
    // The matrix applies before the current transform.
    virtual void ConcatTransform(const zelcore::geom::Matrix3x3& matrix) = 0;
    virtual zelcore::geom::Matrix3x3 GetTransform() = 0;
    // `origin` is on the baseline.
    virtual void DrawTruncatedText(BrushInterface& brush, FontInterface& font, const wchar_t* text,
                                   const PointT<float>& origin, TextAlignment alignment,
                                   TextTruncation truncation, float maxWidth);
    virtual void DrawTextInBox(BrushInterface& brush, FontInterface& font, const wchar_t* text,
                               const RectT<float>& box, TextAlignment alignment);
    virtual float MeasureTextWidth(FontInterface& font, const wchar_t* text, std::int32_t length) = 0;
    virtual void FillPathOf(SurfaceInterface* target, BrushInterface& brush, PathInterface& path,
                            FillType fillType);
    virtual void DrawImage(ImageInterface& image, const RectT<float>& rect, float opacity) = 0;
    virtual void DrawImageAt(ImageInterface& image, const PointT<float>& point, float opacity);
    virtual ImageP GetImage() = 0;
    virtual void SetInterpolationPolicy(InterpolationPolicy policy) = 0;
    virtual InterpolationPolicy GetInterpolationPolicy() = 0;
    virtual void SetAntiAliasPolicy(AntiAliasPolicy policy) = 0;
    virtual AntiAliasPolicy GetAntiAliasPolicy() = 0;
    // Completes pending drawing; a layer copies itself into its parent.
    virtual void Flush() = 0;
    virtual void DrawText(BrushInterface& brush, FontInterface& font, const wchar_t* text,
                          const PointT<float>& origin, TextAlignment alignment) = 0;
    virtual void DrawTextInBoxImpl(BrushInterface& brush, FontInterface& font, const wchar_t* text,
                                   const RectT<float>& box, TextAlignment alignment) = 0;
};

// Saves the surface's state for a drawing scope and restores it when the scope ends,
// also by an exception.
class SurfaceStateGuard {
public:
    explicit SurfaceStateGuard(SurfaceInterface& surface) : surface_(surface) { surface_.SaveState(); }
    // A failing restore reaches the caller, unless another exception is already unwinding.
    ~SurfaceStateGuard() noexcept(false) {
        if (std::uncaught_exceptions() == unwinding_) {
            surface_.RestoreState();
            return;
        }
        try {
            surface_.RestoreState();
        } catch (...) {}
    }
    SurfaceStateGuard(const SurfaceStateGuard&) = delete;
    SurfaceStateGuard& operator=(const SurfaceStateGuard&) = delete;

private:
    SurfaceInterface& surface_;
    int unwinding_ = std::uncaught_exceptions();
};

}  // namespace zelui::drawbot
