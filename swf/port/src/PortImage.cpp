// Image: an image becomes the colour paint, or the alpha paint of a mask, and
// the rectangle of its bounds under the matrix is filled with it.
#include "kivhandles/HostOperations.h"
#include "vantryport/SWFGraphicsPort.h"

namespace vantry {
namespace {

using KIV_T_MT::CROVImage;

constexpr KIVInt32 kImageMask = 1;
constexpr KIVInt32 kPaintFlag = 8;
constexpr KIVInt32 kAsAlphaPaint = 16;

// A mask paints where its samples are 0 unless its decode array says
// otherwise; the stencil reads the opposite polarity, so the decode pair is
// turned over on an image of the same pixels.
CROVImage invertedMask(const CROVImage& mask) {
    const float* decode = mask.GetDecode();
    const float inverted[2] = {decode ? 1 - decode[0] : 1, decode ? 1 - decode[1] : 0};
    KIVInt32 bounds[4] = {};
    mask.GetBounds(bounds);
    if (mask.IsVirtual()) {
        return CROVImage(CROVImage::adopt(KIV_T_MT::NewROVImageFromVirtualMask(
            mask.GetColorSpace(), mask,
            {bounds, mask.GetBitsPerPixel(), mask.GetByteWidth(), inverted, nullptr, mask.GetEncoding()},
            nullptr, 0)));
    }
    return CROVImage(CROVImage::adopt(KIV_T_MT::NewROVImageFromMask(
        mask.GetColorSpace(),
        {bounds, mask.GetBitsPerPixel(), mask.GetByteWidth(), inverted, nullptr, mask.GetEncoding(), 0}, mask,
        0)));
}

}  // namespace

void SWFGraphicsPort::Image(KIVContainer image, const KIVMatrix* matrix, KIVInt32 flags) {
    if (IsPortHalted()) return;
    GSave();
    try {
        NewPath();
        const KIVMatrix given = matrix ? *matrix : kIdentityMatrix;
        CROVImage drawn(image);
        if (flags & kImageMask) drawn = invertedMask(drawn);
        const KIV_T_MT::CROVPaint paint(KIV_T_MT::CROVPaint::adopt(
            KIV_T_MT::NewROVImagePaint(drawn, &given, flags & ~(kImageMask | kAsAlphaPaint))));
        const KIVMatrix identity = kIdentityMatrix;
        if (flags & (kImageMask | kAsAlphaPaint)) {
            SetAlphaServer(paint.get(), &identity, flags & kPaintFlag);
        } else {
            SetColorServer(paint.get(), &identity, flags & kPaintFlag);
        }
        KIVInt32 bounds[4] = {};
        drawn.GetBounds(bounds);
        const float corners[4][2] = {{float(bounds[0]), float(bounds[1])},
                                     {float(bounds[0]), float(bounds[3])},
                                     {float(bounds[2]), float(bounds[3])},
                                     {float(bounds[2]), float(bounds[1])}};
        for (int i = 0; i < 4; ++i) {
            float x = corners[i][0], y = corners[i][1];
            MapPoint(given, x, y);
            if (i == 0)
                MoveTo(x, y);
            else
                LineTo(x, y);
        }
        ClosePath();
        Fill();
    } catch (...) {
        GRestore();
        throw;
    }
    GRestore();
}

}  // namespace vantry
