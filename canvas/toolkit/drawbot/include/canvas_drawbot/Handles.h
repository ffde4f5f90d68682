#pragma once

#include "canvas_drawbot/SharedPImpl.h"
#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_drawbot/SurfaceInterface.h"

#include <cstdint>

namespace zelui::drawbot {

// Counted handles that callers keep by value. Each constructor asks the supplier for
// its object; when the supplier throws, nothing is left referenced.

class PathP : public utility::SharedPImpl<PathInterface> {
public:
    explicit PathP(SupplierInterface& supplier);
};

class PenP : public utility::SharedPImpl<PenInterface> {
public:
    PenP(SupplierInterface& supplier, const ColorRGBA& color, float width);
};

class BrushP : public utility::SharedPImpl<BrushInterface> {
public:
    BrushP(SupplierInterface& supplier, const ColorRGBA& color);
};

class FontP : public utility::SharedPImpl<FontInterface> {
public:
    FontP(SupplierInterface& supplier, const wchar_t* family, const wchar_t* style, float size);
};

// Always two stops, at 0.0 and 1.0.
class LinearShaderP : public utility::SharedPImpl<LinearShaderInterface> {
public:
    LinearShaderP(SupplierInterface& supplier, const PointT<float>& start, const PointT<float>& end,
                  const ColorRGBA& startColor, const ColorRGBA& endColor);
};

// A layer over the parent, copied into it on Flush and when the last handle goes.
class SurfaceP : public utility::SharedPImpl<SurfaceInterface> {
public:
    SurfaceP(SupplierInterface& supplier, SurfaceInterface& parent);
};

class ImageP : public utility::SharedPImpl<ImageInterface> {
public:
    ImageP() = default;
    explicit ImageP(ImageInterface* image) : SharedPImpl(image) {}
};

class FileImageP : public ImageP {
public:
    FileImageP(SupplierInterface& supplier, ImageFileFormat format, const void* data,
               std::uint32_t byteCount);
};

// The one surface holder that is not shared: it owns a window surface for one paint.
class OSSurfaceP {
public:
    explicit OSSurfaceP(SurfaceInterface* surface);
    ~OSSurfaceP();
    OSSurfaceP(const OSSurfaceP&) = delete;
    OSSurfaceP& operator=(const OSSurfaceP&) = delete;

    SurfaceInterface* Get() const { return surface_; }
    SurfaceInterface* operator->() const { return surface_; }

private:
    SurfaceInterface* surface_;
};

}  // namespace zelui::drawbot
