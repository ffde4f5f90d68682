#pragma once

#include "GdiPlus.h"
#include "OSImageInterface.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_drawbot/SurfaceInterface.h"

#include <functional>
#include <vector>

namespace zelui::drawbot {

// A surface drawing with GDI+: on a window's device context, on a bitmap of its
// own, on a bitmap over the caller's pixels, or as a layer collecting drawing for
// its parent.
class OSSurfaceInterface : public SurfaceInterface {
public:
    static OSSurfaceInterface* makeWindowSurface(HDC deviceContext, HRGN updateRegion);
    static OSSurfaceInterface* makeBitmapSurface(long width, long height);
    static OSSurfaceInterface* makeBufferSurface(long width, long height, long stride, PixelFormat format,
                                                 void* pixels);
    // The parent stays saved, and alive, while the layer lives.
    static OSSurfaceInterface* makeLayerSurface(OSSurfaceInterface& parent, const RectT<long>* area);
    ~OSSurfaceInterface() override;

    void SaveState() override;
    void RestoreState() override;
    void FillRect(const ColorRGBA& color, const RectT<float>& rect) override;
    void FillPath(BrushInterface& brush, PathInterface& path, FillType fillType) override;
    void StrokePath(PenInterface& pen, PathInterface& path) override;
    void FillPathWithShader(ShaderInterface& shader, PathInterface& path, FillType fillType) override;
    void ClipToPath(PathInterface& path, FillType fillType) override;
    RectT<long> GetClipBounds() override;
    bool IsRectVisible(const RectT<long>& rect) override;
    void ConcatTransform(const zelcore::geom::Matrix3x3& matrix) override;
    zelcore::geom::Matrix3x3 GetTransform() override;
    float MeasureTextWidth(FontInterface& font, const wchar_t* text, std::int32_t length) override;
    void DrawImage(ImageInterface& image, const RectT<float>& rect, float opacity) override;
    ImageP GetImage() override;
    void SetInterpolationPolicy(InterpolationPolicy policy) override;
    InterpolationPolicy GetInterpolationPolicy() override;
    void SetAntiAliasPolicy(AntiAliasPolicy policy) override;
    AntiAliasPolicy GetAntiAliasPolicy() override;
    void Flush() override;
    void DrawText(BrushInterface& brush, FontInterface& font, const wchar_t* text,
                  const PointT<float>& origin, TextAlignment alignment) override;
    void DrawTextInBoxImpl(BrushInterface& brush, FontInterface& font, const wchar_t* text,
                           const RectT<float>& box, TextAlignment alignment) override;

    Gdiplus::GpGraphics* graphics() const { return graphics_; }
    bool isDirty() const { return dirty_; }
    std::size_t savedStateCount() const { return savedStates_.size(); }

private:
    class DrawingScope;
    OSSurfaceInterface() = default;
    void adoptGraphics(Gdiplus::GpGraphics* graphics);
    void setDefaultQuality();
    void rememberInitialTransform();
    void applyLayerOffset(float sign);
    void fillPath(Gdiplus::GpBrush* brush, PathInterface& path, Gdiplus::FillMode mode, bool shift,
                  bool ignoreOverflow);
    HRGN updateRegion() const;
    void renderText(const std::function<void()>& draw);

    gdip::GraphicsPtr ownedGraphics_;
    Gdiplus::GpGraphics* graphics_ = nullptr;
    OSSurfaceInterface* parent_ = nullptr;       // a layer's parent, unless it draws straight into it
    OSSurfaceInterface* savedParent_ = nullptr;  // every layer's parent, restored when the layer goes
    // A layer keeps its parent alive: its pixels and saved state go there when it goes.
    utility::SharedPImpl<SurfaceInterface> parentHold_;
    ImageP image_;
    RectT<long> layer_;
    bool hasImage_ = false;
    bool dirty_ = false;
    HRGN updateRegion_ = nullptr;
    zelcore::geom::Matrix3x3 inverseInitialTransform_;
    std::vector<Gdiplus::GraphicsState> savedStates_;
};

}  // namespace zelui::drawbot
