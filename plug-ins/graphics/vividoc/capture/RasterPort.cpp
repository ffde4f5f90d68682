/*
 * Wraps an image in a port that can be drawn on and hands the painted image back, with a size test
 * and an image allocator for callers that make the image first. A missing host table or an empty
 * input gives an empty result, while an error from the host is raised.
 */
#include "vividoc_capture/RasterPort.h"

#include "kiv/kiv_rov.h"
#include "vividoc/HostObjects.h"

#include <limits>

namespace vividoc {
namespace {

using RasterRows = kivclient::ROVRasterPortRows;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

}  // namespace

CROVRasterPort::CROVRasterPort(const CROVImage& image, bool erase) {
    if (image.empty()) return;
    auto* raster = GetHostTable<RasterRows>();
    if (raster == nullptr) return;
    CROVGStatePort state(NewROVImagePort(image));
    if (state.empty()) return;
    if (erase) Check(raster->proc<RasterRows::Erase>()(state.get()));
    // Both members are set last, so every early return above leaves the port empty.
    state_ = std::move(state);
    raster_ = raster;
}

CROVImage CROVRasterPort::GetImage(const KIVInt32* bounds, CROVImage* mask) const {
    if (empty()) return {};
    KIVContainer image = nullptr;
    KIVContainer maskImage = nullptr;
    const KIVErr error = raster_->proc<RasterRows::GetImage>()(get(), bounds, &image, &maskImage);
    // Both answers carry a reference, taken over before anything can raise.
    CROVImage painted(image, true);
    CROVImage painterMask(maskImage, true);
    Check(error);
    if (mask) *mask = painterMask;
    return painted;
}

bool RasterSizeFits(double width, double height) {
    constexpr double kMaxSide = std::numeric_limits<KIVInt32>::max();
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(width >= 1 && height >= 1)) return false;
    // The area is multiplied as double: 65536 by 65536 gives 4294967296 here, where a 32-bit
    // product would overflow.
    return width <= kMaxSide && height <= kMaxSide && width * height <= kMaxRasterPixels;
}

CROVImage NewROVAllocImage(const CROVColorSpace& colorSpace, const KIVInt32 (&bounds)[4],
                           KIVInt32 bitsPerPixel) {
    using Rows = kivclient::ROVNewImageRows;
    auto* table = GetHostTable<Rows>();
    if (table == nullptr || colorSpace.empty()) return {};
    KIVContainer image = nullptr;
    Check(table->proc<Rows::NewAlloc>()(&image, colorSpace.get(), bounds, bitsPerPixel, 0, 0, 0, 0, 0, 0));
    return CROVImage(image, true);
}

}  // namespace vividoc
