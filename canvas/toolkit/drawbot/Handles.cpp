/*
 * Builds the owning handles of the drawing layer. Most constructors ask the supplier for a new
 * object and hand it to the SharedPImpl base, either directly or through Reset. OSSurfaceP
 * differs: it holds a surface that already exists, adding a reference when made and releasing it
 * when destroyed.
 */
#include "canvas_drawbot/Handles.h"

namespace zelui::drawbot {

PathP::PathP(SupplierInterface& supplier) : SharedPImpl(supplier.MakePath()) {}

PenP::PenP(SupplierInterface& supplier, const ColorRGBA& color, float width)
    : SharedPImpl(supplier.MakePen(color, width)) {}

BrushP::BrushP(SupplierInterface& supplier, const ColorRGBA& color)
    : SharedPImpl(supplier.MakeSolidBrush(color)) {}

FontP::FontP(SupplierInterface& supplier, const wchar_t* family, const wchar_t* style, float size)
    : SharedPImpl(supplier.MakeFont(family, style, size)) {}

namespace {
constexpr float kTwoStops[] = {0.0f, 1.0f};
}

LinearShaderP::LinearShaderP(SupplierInterface& supplier, const PointT<float>& start,
                             const PointT<float>& end, const ColorRGBA& startColor,
                             const ColorRGBA& endColor) {
    // The colours live on the stack, so the array is valid only until this constructor returns.
    const ColorRGBA colors[] = {startColor, endColor};
    Reset(supplier.MakeLinearShader(start, end, colors, kTwoStops, 2));
}

SurfaceP::SurfaceP(SupplierInterface& supplier, SurfaceInterface& parent)
    : SharedPImpl(supplier.MakeLayerSurface(&parent, true, nullptr)) {}

FileImageP::FileImageP(SupplierInterface& supplier, ImageFileFormat format, const void* data,
                       std::uint32_t byteCount) {
    Reset(supplier.MakeImageFromData(format, data, byteCount));
}

OSSurfaceP::OSSurfaceP(SurfaceInterface* surface) : surface_(surface) {
    // A null surface is accepted; the destructor makes the same test, so references stay balanced.
    if (surface_) surface_->addRef();
}

OSSurfaceP::~OSSurfaceP() {
    if (surface_) surface_->Release();
}

}  // namespace zelui::drawbot
