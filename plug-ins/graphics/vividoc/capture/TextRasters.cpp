/*
 * Makes the rasters that text is drawn on: one sized to a text frame, and one sized to the bounds
 * of a single show. Both take the document's export color space, work out a size in pixels,
 * allocate the image and set up the port so that callers can draw in their own coordinates. An
 * empty port means failure, except that a frame without pixels is marked as empty in its result.
 */
#include "vividoc_capture/TextRasters.h"

#include "lintel/CreateObject.h"
#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/GStateCopy.h"
#include "vividoc_capture/IVividocUtils.h"
#include "vividoc_capture/ItemInfo.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_helpers/NumericHelpers.h"

#include <cmath>
#include <limits>
#include <optional>

namespace vividoc {
namespace {

using PortRows = kivclient::ROVPortRows;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

CROVColorSpace RasterColorSpace(IDocument* document) {
    const InterfacePtr<IVividocUtils> utils(
        static_cast<IVividocUtils*>(UtilsBoss::QueryUtils(kVividocUtilsIID)));
    // An empty space makes both functions below give up before they allocate anything.
    if (!utils) return {};
    return CROVColorSpace(utils->GetExportColorSpace(document, true), true);
}

KIVInt32 ComponentsOf(const CROVColorSpace& space) {
    KIVInt32 count = 0;
    Check(space.proc<kivclient::ROVColorSpaceRows::NumComponents>()(space.get(), &count));
    return count;
}

CROVRasterPort NewRaster(const CROVColorSpace& space, double width, double height, KIVInt32 bitsPerPixel) {
    // The size is tested before the casts, since converting a double that does not fit an integer
    // is undefined.
    if (!RasterSizeFits(width, height)) return {};
    const KIVInt32 size[4] = {0, 0, KIVInt32(width), KIVInt32(height)};
    CROVRasterPort raster(NewROVAllocImage(space, size, bitsPerPixel), true);
    if (raster.empty()) return {};
    SetPortOption(raster.port(), 0x2003);
    return raster;
}

TSMatrix InnerToPasteboard(const TextFrameInfo& frame) {
    const InterfacePtr<ITransform> transform(
        static_cast<ITransform*>(frame.database->Instantiate(frame.frame, kPasteboardTransformIID)));
    return transform ? transform->InnerToPasteboardMatrix() : TSMatrix{};
}

// The frame's bounds in its inner coordinates. A frame that can answer its
// box through the pasteboard is asked for it there and brought back by the
// inverse, so the raster covers what the frame's own transform reports.
TSRect FrameBounds(const TextFrameInfo& frame, IGeometry* geometry, const TSMatrix& toPasteboard) {
    TSRect bounds = geometry->GetBoundingBox(TSMatrix{});
    const InterfacePtr<ITransform> transform(
        static_cast<ITransform*>(frame.database->Instantiate(frame.frame, kTransformIID)));
    const std::optional<TSMatrix> fromPasteboard = Inverted(toPasteboard);
    // A matrix that cannot be inverted, such as one that scales to zero, leaves the box from the
    // geometry in place.
    if (transform && fromPasteboard)
        transform->GetBoundingBoxThroughPasteboard(&bounds, *fromPasteboard, kPathBoundingBox);
    return bounds;
}

}  // namespace

FrameRaster MakeFrameRaster(const TextFrameInfo& frame, IDocument* document, double scale) {
    FrameRaster made;
    if (frame.database == nullptr) return made;
    const InterfacePtr<IGeometry> geometry(
        static_cast<IGeometry*>(frame.database->Instantiate(frame.frame, kGeometryIID)));
    if (!geometry) return made;
    const CROVColorSpace space = RasterColorSpace(document);
    if (space.empty()) return made;
    const TSMatrix toPasteboard = InnerToPasteboard(frame);
    const TSRect r = FrameBounds(frame, geometry.get(), toPasteboard);
    // The length of the transformed x axis, so a rotation does not change the resolution. With a
    // 0, b 2 and scale 3 this gives 6, where a alone would have given 0.
    const double sx = std::fabs(std::hypot(toPasteboard.a, toPasteboard.b) * scale);
    const double sy = std::fabs(std::hypot(toPasteboard.c, toPasteboard.d) * scale);
    const double width = RoundUpRealWithTolerance((r.right - r.left) * sx);
    const double height = RoundUpRealWithTolerance((r.bottom - r.top) * sy);
    // The negated tests also catch NaN. This is an answer of its own, not a failure: the caller
    // draws nothing for such a frame and goes on.
    if (!(width > 0) || !(height > 0)) {
        made.empty = true;
        return made;
    }
    made.port = NewRaster(space, width, height, 32);
    if (made.port.empty()) return made;
    // Undoes the drawing setup below. With sx 2 and left 10, a point at 30 is drawn at pixel (30 -
    // 10) * 2 = 40, and the placement takes that pixel back to 40 * 0.5 + 10 = 30.
    made.placement = {float(1 / sx), 0, 0, float(1 / sy), float(r.left), float(r.top)};
    // The scale comes before the translation, so the offset is given in frame units and not in
    // pixels.
    CallPort<PortRows::Scale>(made.port.port(), float(sx), float(sy));
    Translate(made.port.port(), float(-r.left), float(-r.top));
    return made;
}

CROVRasterPort MakeTextRaster(const IntegerBounds& b, IDocument* document, double scale,
                              const CROVGStatePort& below) {
    const CROVColorSpace space = RasterColorSpace(document);
    if (space.empty()) return {};
    // Rounds to the nearest pixel: 7 units at scale 1.5 are 10.5 and give 11. The conversion to
    // double comes before the subtraction, so bounds far apart do not overflow.
    const double width = std::floor((double(b.right) - b.left) * scale + 0.5);
    const double height = std::floor((double(b.bottom) - b.top) * scale + 0.5);
    // Eight bits for each component of the color space: three components give 24 and four give 32.
    CROVRasterPort raster = NewRaster(space, width, height, 8 * ComponentsOf(space));
    if (raster.empty()) return {};
    CallPort<PortRows::Scale>(raster.port(), float(scale), float(scale));
    Translate(raster.port(), float(-b.left), float(-b.top));
    CopyWholeGStateInto(raster.port(), below);
    return raster;
}

}  // namespace vividoc
