/*
 * Turns each request for a drawing resource into a new object of the matching GDI+ class, and
 * leaves surfaces to the factory functions of OSSurfaceInterface. The supplier keeps no reference
 * to what it makes, so the raw pointer returned is the caller's to hold. Failures in making an
 * object are reported by the constructors and factories it calls.
 */
#include "OSSupplier.h"

#include "DrawbotErrorReport.h"
#include "GdiPlusConversions.h"
#include "OSFontInterface.h"
#include "OSGradientBrushInterfaces.h"
#include "OSImageBufferInterface.h"
#include "OSImageFileInterface.h"
#include "OSPathInterface.h"
#include "OSPenInterface.h"
#include "OSSolidBrushInterface.h"
#include "OSSurfaceInterface.h"
#include "canvas_drawbot/OSSupplier.h"

namespace zelui::drawbot {

// The caller gets a new supplier on each call; none is shared.
SupplierInterface* CreateOSSupplier() { return new OSSupplier; }

// The flag selects nothing here.
SurfaceInterface* OSSupplier::MakeLayerSurface(SurfaceInterface* parent, bool, const RectT<long>* area) {
    if (!parent) reportForeignObject();
    return OSSurfaceInterface::makeLayerSurface(checkedCast<OSSurfaceInterface>(*parent), area);
}

SurfaceInterface* OSSupplier::MakeBitmapSurface(long width, long height) {
    return OSSurfaceInterface::makeBitmapSurface(width, height);
}

SurfaceInterface* OSSupplier::MakeBufferSurface(long width, long height, long stride, PixelFormat format,
                                                void* pixels) {
    // The format is passed on as it came, because the factory converts it itself.
    return OSSurfaceInterface::makeBufferSurface(width, height, stride, format, pixels);
}

BrushInterface* OSSupplier::MakeSolidBrush(const ColorRGBA& color) {
    return new OSSolidBrushInterface(color);
}

ImageInterface* OSSupplier::MakeImageFromData(ImageFileFormat, const void* data, std::uint32_t byteCount) {
    // The format argument is unused: GDI+ recognises the encoding from the bytes.
    return new OSImageFileInterface(data, byteCount);
}

ImageInterface* OSSupplier::MakeImageFromPixels(long width, long height, long stride, PixelFormat format,
                                                void* pixels) {
    // The constructor takes a GDI+ format, so the conversion happens here. The caller's pixels are
    // used in place and must outlive the image.
    return new OSImageBufferInterface(width, height, stride, toPixelFormat(format), pixels);
}

PathInterface* OSSupplier::MakePath() { return new OSPathInterface; }

SurfaceInterface* OSSupplier::MakeWindowSurface(HDC deviceContext, HRGN updateRegion) {
    return OSSurfaceInterface::makeWindowSurface(deviceContext, updateRegion);
}

PenInterface* OSSupplier::MakePen(const ColorRGBA& color, float width) {
    return new OSPenInterface(color, width);
}

LinearShaderInterface* OSSupplier::MakeLinearShader(const PointT<float>& start, const PointT<float>& end,
                                                    const ColorRGBA* colors, const float* positions,
                                                    std::int32_t count) {
    return new OSLinearGradientBrushInterface(start, end, colors, positions, count);
}

RadialShaderInterface* OSSupplier::MakeRadialShader(const PointT<float>& centre,
                                                    const PointT<float>& rimPoint,
                                                    const ColorRGBA& centreColor, const ColorRGBA& rimColor) {
    return new OSRadialGradientBrushInterface(centre, rimPoint, centreColor, rimColor);
}

FontInterface* OSSupplier::MakeFont(const wchar_t* family, const wchar_t* style, float size) {
    return new OSFontInterface(family, style, size);
}

}  // namespace zelui::drawbot
