#pragma once

#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_drawbot/DrawingResources.h"

#include <windows.h>

#include <cstdint>

namespace zelui::drawbot {

class SurfaceInterface;

// The factory of every drawing object. Each Make operation answers a new object
// with a count of 0; the handle that receives it takes the first reference.
class SupplierInterface : public zelcore::utility::RefCountedObject {
public:
    // `area` (or null) narrows the layer to part of the parent's clip.
    virtual SurfaceInterface* MakeLayerSurface(SurfaceInterface* parent, bool flag,
                                               const RectT<long>* area) = 0;
    virtual SurfaceInterface* MakeBitmapSurface(long width, long height) = 0;
    // Over the caller's pixels, or on a new bitmap when `pixels` is null.
    virtual SurfaceInterface* MakeBufferSurface(long width, long height, long stride, PixelFormat format,
                                                void* pixels) = 0;
    virtual PenInterface* MakePen(const ColorRGBA& color, float width) = 0;
    virtual BrushInterface* MakeSolidBrush(const ColorRGBA& color) = 0;
    virtual bool SupportsLinearShader() = 0;
    virtual LinearShaderInterface* MakeLinearShader(const PointT<float>& start, const PointT<float>& end,
                                                    const ColorRGBA* colors, const float* positions,
                                                    std::int32_t count) = 0;
    virtual bool SupportsRadialShader() = 0;
    virtual RadialShaderInterface* MakeRadialShader(const PointT<float>& centre,
                                                    const PointT<float>& rimPoint,
                                                    const ColorRGBA& centreColor,
                                                    const ColorRGBA& rimColor) = 0;
    virtual bool SupportsFonts() = 0;
    // `style` may be null or empty.
    virtual FontInterface* MakeFont(const wchar_t* family, const wchar_t* style, float size) = 0;
    virtual ImageInterface* MakeImageFromData(ImageFileFormat format, const void* data,
                                              std::uint32_t byteCount) = 0;
    virtual ImageInterface* MakeImageFromPixels(long width, long height, long stride, PixelFormat format,
                                                void* pixels) = 0;
    virtual PathInterface* MakePath() = 0;
    // `updateRegion` (or null) is not owned by the surface.
    virtual SurfaceInterface* MakeWindowSurface(HDC deviceContext, HRGN updateRegion) = 0;
};

}  // namespace zelui::drawbot
