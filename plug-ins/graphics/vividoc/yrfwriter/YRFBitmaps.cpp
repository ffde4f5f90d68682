// Bitmaps: paints the format cannot fill with natively are rendered by the
// host and filled as bitmaps; an image that covers exactly the filled area is
// placed whole instead of a shape.
#include "YRFPaintState.h"
#include "YRFPathQueries.h"
#include "lintel/ErrorUtils.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_yrfwriter/YRFAttributes.h"
#include "vividoc_yrfwriter/YRFPort.h"

#include <cmath>

namespace vividoc {
namespace {

// Reached when an image's bounds grown by this much touch the image's edges.
constexpr float kCoverSlack = 0.1f;

KIVMatrix Translation(float x, float y) { return KIVMatrix{1, 0, 0, 1, x, y}; }

// The matrix moved so that it maps pixels counted from the image's own origin.
KIVMatrix AtImageOrigin(const KIVMatrix& matrix, const CROVImage& image) {
    const auto bounds = ImageBoundsOf(image);
    KIVMatrix moved{};
    MatrixPreTranslate(moved, matrix, static_cast<float>(bounds[0]), static_cast<float>(bounds[1]));
    return moved;
}

// The state's paint over the path's device bounds, grown by one (answered in
// bounds); empty when those bounds hold nothing or more than a raster can.
CROVImage Rasterize(const CROVPath& path, VividocPort::GState* gs, float (&bounds)[4]) {
    return BaseVividocPort::RasterizePath(path.get(), gs, &bounds, 1);
}

void WriteMatrix(XMLContext& context, const KIVMatrix& m) {
    const float values[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    WriteMatrixElement(context, values);
}

}  // namespace

bool YRFPort::writeImageAsset(const CROVImage& image, TSString& name) {
    TSString path;
    std::int32_t format = kAssetPNG, status = kImageWritten;
    if (!model_.assetManager->WriteImage(TSString(L"image"), image, name, path, rasterItem_, rasterColorSpace_,
                                         format, status)) {
        const ErrorCode global = TSGetGlobalErrorCode();
        if (global.Get() != 0 && global.Get() != 2) drop(ReportHostError(kVividoc_ImageConvertError));
        return false;
    }
    if (status != kImageReused) AddBitmapMedia(name, path, format);
    return true;
}

void YRFPort::AddBitmapMedia(const TSString& name, const TSString& href, std::int32_t rasterFormat) {
    if (GraphicsSmartPtr<ExternalObject> media = CreateBitmapObject(name, href, rasterFormat))
        model_.media.push_back(std::move(media));
}

KIVErr YRFPort::WriteBitmapFill(XMLContext& context, const CROVImage& image, const KIVMatrix& matrix) {
    TSString name;
    if (!writeImageAsset(image, name)) return GetError();
    XMLAttributeList fill;
    AddStringAttribute(fill, L"bitmapPath", name);
    AddBoolAttribute(fill, L"bitmapIsClipped", true);
    const ScopedElement fillElement(context, L"BitmapFill", fill);
    WriteMatrix(context, AtImageOrigin(matrix, image));
    return GetError();
}

KIVErr YRFPort::WriteBitmapInstance(XMLContext& context, const CROVImage& image, const KIVMatrix& matrix) {
    TSString name;
    if (!writeImageAsset(image, name)) return GetError();
    XMLAttributeList instance;
    AddStringAttribute(instance, L"libraryItemName", name);
    const ScopedElement instanceElement(context, L"DOMBitmapInstance", instance);
    WriteMatrix(context, matrix);
    return GetError();
}

KIVErr YRFPort::writeRasterFill(XMLContext& context, const CROVPath& path, GState* gs) {
    // The rendered paint is no picture of the item being drawn.
    rasterItem_ = UIDRef{nullptr, kInvalidUID};
    rasterColorSpace_ = CROVColorSpace();
    float bounds[4] = {0, 0, 0, 0};
    const CROVImage image = Rasterize(path, gs, bounds);
    const ScopedElement fill(context, L"fill");
    return WriteBitmapFill(context, image, Translation(bounds[0], bounds[1]));
}

KIVErr YRFPort::writeImagePaintFill(XMLContext& context, GState* gs) {
    const ImagePaint paint = ImagePaintOf(gs);
    KIVMatrix placed{};
    ConcatMatrix(placed, paint.matrix, MatrixOf(gs));
    const ScopedElement fill(context, L"fill");
    return WriteBitmapFill(context, paint.image, placed);
}

bool YRFPort::TryWriteFillAsBitmapInstance(XMLContext& context, const CROVPath& area, GState* gs) {
    CROVPath covered = area;
    if (const CROVPath clip = gs->GetClip(); !clip.empty()) covered = IntersectPaths(covered, clip);
    covered = OptimizePath(covered);
    if (covered.empty()) return false;
    const KIVMatrix identity{1, 0, 0, 1, 0, 0};
    if (NeedsRasterFill(gs)) {
        rasterItem_ = UIDRef{nullptr, kInvalidUID};
        rasterColorSpace_ = CROVColorSpace();
        float bounds[4] = {0, 0, 0, 0};
        const CROVImage image = Rasterize(area, gs, bounds);
        if (image.empty()) return false;
        const CROVPath device = TransformPath(covered, MatrixOf(gs));
        if (InPath(device, FloatRect{bounds[0], bounds[1], bounds[2], bounds[3]}, identity) != 1) return false;
        drop(WriteBitmapInstance(context, image, Translation(bounds[0], bounds[1])));
        return true;
    }
    if (PaintType(gs) != kImagePaint) return false;
    const ImagePaint paint = ImagePaintOf(gs);
    if (paint.image.empty()) return false;
    const auto r = ImageBoundsOf(paint.image);
    const KIVMatrix placement = AtImageOrigin(paint.matrix, paint.image);
    // The area in the image's pixels, counted from its origin as the placement counts them.
    const CROVPath pixels = InverseTransformPath(covered, placement);
    const FloatRect image{0, 0, static_cast<float>(r[2] - r[0]), static_cast<float>(r[3] - r[1])};
    if (IsEmptyBox(image) || InPath(pixels, image, identity) != 1) return false;
    const FloatRect reach = BoundsOf(pixels, identity);
    if (!(reach.left - kCoverSlack <= image.left && reach.top - kCoverSlack <= image.top &&
          reach.right + kCoverSlack >= image.right && reach.bottom + kCoverSlack >= image.bottom))
        return false;
    KIVMatrix placed{};
    ConcatMatrix(placed, placement, MatrixOf(gs));
    drop(WriteBitmapInstance(context, paint.image, placed));
    return true;
}

}  // namespace vividoc
