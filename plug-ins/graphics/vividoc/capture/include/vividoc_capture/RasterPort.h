// A port that paints into an image: the capture turns paints it cannot pass
// on as vectors into pixels through one of these.
#pragma once

#include "vividoc/HostHandles.h"

namespace vividoc {

class CROVRasterPort {
public:
    CROVRasterPort() = default;
    // A port over the image, erased at once when asked (an error the host
    // answers is raised). Empty when the image is empty or the raster table
    // cannot be bound; the port made is then dropped.
    CROVRasterPort(const CROVImage& image, bool erase);

    KIVContainer get() const { return state_.get(); }
    bool empty() const { return raster_ == nullptr; }
    const CROVPort& port() const { return state_.port(); }
    const CROVGStatePort& gstatePort() const { return state_; }

    // The image painted into (bounds null: all of it) and, when mask is given,
    // its mask, empty when it has none. Errors the host answers are raised.
    CROVImage GetImage(const KIVInt32* bounds, CROVImage* mask = nullptr) const;

private:
    CROVGStatePort state_;
    HostTable<kivclient::ROVRasterPortRows>* raster_ = nullptr;
};

// The most pixels one raster is given: the host refuses larger buffers, and a
// raster that large is no drawing a page needs.
inline constexpr double kMaxRasterPixels = 64.0 * 1024 * 1024;

// Whether a raster of this size can be made: both sides at least one pixel and
// within 32 bits, the area within kMaxRasterPixels (NaN fits nothing).
bool RasterSizeFits(double width, double height);

// A zero-filled image over the bounds {left, top, right, bottom} in the space,
// at bitsPerPixel; empty when the image table cannot be bound.
CROVImage NewROVAllocImage(const CROVColorSpace& colorSpace, const KIVInt32 (&bounds)[4], KIVInt32 bitsPerPixel);

}  // namespace vividoc
