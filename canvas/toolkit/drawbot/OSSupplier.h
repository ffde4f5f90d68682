/*
 * Declares the factory through which drawing code gets its GDI+ objects without naming their
 * classes. Its one field holds no resource, so a supplier can be asked for any number of objects
 * in any order.
 */
#pragma once

#include "canvas_drawbot/SupplierInterface.h"

namespace zelui::drawbot {

class OSSupplier : public SupplierInterface {
public:
    // The layer saves the parent's state when made and restores it when destroyed, so layers on
    // one parent must end in the reverse order of their making.
    SurfaceInterface* MakeLayerSurface(SurfaceInterface* parent, bool flag, const RectT<long>* area) override;
    SurfaceInterface* MakeBitmapSurface(long width, long height) override;
    // The surface draws straight into pixels, which must stay valid while the surface lives.
    SurfaceInterface* MakeBufferSurface(long width, long height, long stride, PixelFormat format,
                                        void* pixels) override;
    PenInterface* MakePen(const ColorRGBA& color, float width) override;
    BrushInterface* MakeSolidBrush(const ColorRGBA& color) override;
    bool SupportsLinearShader() override { return shadersSupported_; }
    LinearShaderInterface* MakeLinearShader(const PointT<float>& start, const PointT<float>& end,
                                            const ColorRGBA* colors, const float* positions,
                                            std::int32_t count) override;
    bool SupportsRadialShader() override { return shadersSupported_; }
    RadialShaderInterface* MakeRadialShader(const PointT<float>& centre, const PointT<float>& rimPoint,
                                            const ColorRGBA& centreColor, const ColorRGBA& rimColor) override;
    bool SupportsFonts() override { return true; }
    FontInterface* MakeFont(const wchar_t* family, const wchar_t* style, float size) override;
    ImageInterface* MakeImageFromData(ImageFileFormat format, const void* data,
                                      std::uint32_t byteCount) override;
    ImageInterface* MakeImageFromPixels(long width, long height, long stride, PixelFormat format,
                                        void* pixels) override;
    PathInterface* MakePath() override;
    // A null update region is allowed and means no extra clipping.
    SurfaceInterface* MakeWindowSurface(HDC deviceContext, HRGN updateRegion) override;

private:
    // Answers both shader queries; nothing in this class changes it.
    bool shadersSupported_ = true;
};

}  // namespace zelui::drawbot
