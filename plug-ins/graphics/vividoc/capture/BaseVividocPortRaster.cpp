// Turning what a capture port cannot keep as vectors into pixels: a raster
// port set up with the drawing call's state, painted over the shape's device
// bounds, its image answered for the caller to clip.
#include "vividoc_capture/BaseVividocPort.h"

#include "kiv/kiv_rov.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/GStateCopy.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_helpers/TextListGeometry.h"

#include <cfloat>
#include <cmath>

namespace vividoc {
namespace {

using PortRows = kivclient::ROVPortRows;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

KIVMatrix StateMatrix(VividocPort::GState* gs) {
    float m[6];
    gs->GetMatrix(&m);
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

KIVInt32 ComponentsOf(const CROVColorSpace& colorSpace) {
    KIVInt32 count = 0;
    Check(colorSpace.proc<kivclient::ROVColorSpaceRows::NumComponents>()(colorSpace.get(), &count));
    return count;
}

void CopyState(const CROVPort& port, VividocPort::GState* gs, const float (&bounds)[4], const KIVMatrix& m) {
    Translate(port, -bounds[0], -bounds[1]);
    CallPort<PortRows::Concat>(port, &m);
    SetPortOption(port, 0x2003);
    CopyGStateInto(port, gs);
}

// Bounds that hold nothing, or more than a float can say, make no raster.
bool Drawable(const float (&b)[4]) {
    for (float v : b)
        if (!std::isfinite(v) || std::fabs(v) >= FLT_MAX) return false;
    return b[0] < b[2] && b[1] < b[3];
}

// The raster over the bounds, left and top rounded down, right and bottom up,
// as {0, 0, width, height}; false when it would hold no pixel or more than a
// raster can, NaN and bounds past 32 bits included, rather than hand the host
// a size that wrapped.
bool RasterSize(const float (&b)[4], KIVInt32 (&size)[4]) {
    const double width = std::ceil(double(b[2])) - std::floor(double(b[0]));
    const double height = std::ceil(double(b[3])) - std::floor(double(b[1]));
    if (!RasterSizeFits(width, height)) return false;
    size[2] = KIVInt32(width);
    size[3] = KIVInt32(height);
    return true;
}

}  // namespace

CROVRasterPort BaseVividocPort::MakeRasterPortForGState(GState* gs, const float (*bounds)[4],
                                                        KIVInt32 colorSpaceFlag) {
    const float(&b)[4] = *bounds;
    KIVInt32 size[4] = {};
    if (gs == nullptr || !RasterSize(b, size)) return {};
    const KIVMatrix m = StateMatrix(gs);
    const CROVColorSpace space = NewROVBaseColorSpace(1, colorSpaceFlag != 0, true, false, false, false);
    if (space.empty()) return {};
    const CROVImage image = NewROVAllocImage(space, size, ComponentsOf(space) * 8);
    CROVRasterPort raster(image, true);
    if (raster.empty()) return {};
    CopyState(raster.port(), gs, b, m);
    return raster;
}

CROVImage BaseVividocPort::RasterizePath(KIVContainer path, GState* gs, float (*outBounds)[4],
                                         KIVInt32 colorSpaceFlag) {
    float(&b)[4] = *outBounds;
    // Empty in the host's terms, so the path's bounds replace it.
    b[0] = b[1] = FLT_MAX;
    b[2] = b[3] = -FLT_MAX;
    if (gs == nullptr) return {};
    const KIVMatrix m = StateMatrix(gs);
    const CROVPath device = TransformPath(CROVPath(path), m);
    if (device.empty()) return {};
    Check(device.proc<kivclient::ROVPathRows::GetBoundingBox>()(device.get(), nullptr, b));
    if (!Drawable(b)) return {};
    b[0] -= 1;
    b[1] -= 1;
    b[2] += 1;
    b[3] += 1;
    const CROVRasterPort raster = MakeRasterPortForGState(gs, outBounds, colorSpaceFlag);
    if (raster.empty()) return {};
    // Past the raster on every side, so under the port's matrix the paint
    // covers every pixel; the caller clips the image with the path.
    const PathSegmentBuffer cover(b[0] - 10, b[1] - 10, b[2] + 10, b[3] + 10);
    const CROVPath area =
        InverseTransformPath(NewROVPathFromSegments(cover, 0, false, false, false, false, 0, 0), m);
    CallPort<PortRows::FillPath>(raster.port(), area.get());
    RaiseHeldError(raster.port());
    return raster.GetImage(nullptr);
}

CROVImage BaseVividocPort::RasterizeTextList(KIVContainer textList, const float (*textMatrix)[6], KIVInt32 kind,
                                             GState* gs, float (*outBounds)[4], KIVInt32 colorSpaceFlag) {
    float(&b)[4] = *outBounds;
    b[0] = b[1] = b[2] = b[3] = 0;
    if (gs == nullptr) return {};
    const CFZTextList list(textList);
    if (list.empty()) return {};
    const KIVMatrix m = StateMatrix(gs);
    KIVMatrix text{1, 0, 0, 1, 0, 0};
    if (textMatrix) text = {(*textMatrix)[0], (*textMatrix)[1], (*textMatrix)[2],
                            (*textMatrix)[3], (*textMatrix)[4], (*textMatrix)[5]};
    KIVMatrix device;
    ConcatMatrix(device, text, m);
    const IntegerBounds bounds = GetFZTextListBounds(list, &device);
    b[0] = float(bounds.left);
    b[1] = float(bounds.top);
    b[2] = float(bounds.right);
    b[3] = float(bounds.bottom);
    const CROVRasterPort raster = MakeRasterPortForGState(gs, outBounds, colorSpaceFlag);
    if (raster.empty()) return {};
    CallPort<PortRows::Show>(raster.port(), textList, kind, textMatrix ? &text : nullptr);
    RaiseHeldError(raster.port());
    return raster.GetImage(nullptr);
}

CROVPath BaseVividocPort::TextListToPath(KIVContainer textList, KIVInt32, const float (*matrix)[6],
                                         KIVInt32 argument) {
    const CFZTextList list(textList);
    if (list.empty()) return {};
    KIVMatrix m{1, 0, 0, 1, 0, 0};
    if (matrix) m = {(*matrix)[0], (*matrix)[1], (*matrix)[2], (*matrix)[3], (*matrix)[4], (*matrix)[5]};
    CROVPath path;
    vividoc::TextListToPath(list, matrix ? &m : nullptr, argument != 0, path);
    return path;
}

}  // namespace vividoc
