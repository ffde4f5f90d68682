// The raster port: draws into a 24- or 32-bit RGB image of the stand-in, the
// identity mapping image pixel (x, y), bounds origin included, to device
// (x, y). GDI+ gives each painted path its coverage; the port samples the
// paint (constant, image, a pattern's repeated cell, axial or radial
// shading; a pattern reaches the device through the paint matrix alone, which
// callers set to the pattern's own) at each covered pixel,
// scales it by the constant alpha and the soft mask, and composites it over
// the image's own pixels, so the image holds the drawing after every
// painting operation.
#pragma once

#include "HostPort.h"
#include "rov/RovObjects.h"

#include <cstdint>
#include <vector>

namespace kivhost {

class RasterPort : public HostPort {
public:
    // A port over the image, or null when it is no image a raster port draws into.
    static RasterPort* over(KIVContainer image);

    static constexpr KIVInt32 kRasterPortType = 2;
    KIVInt32 portType() const override { return kRasterPortType; }
    void fill(bool evenOdd) override;
    void image(KIVContainer image, const KIVMatrix* matrix, KIVInt32 flags) override;

    // Transparent black with alpha, white without; refused (an error
    // answered) for an image of no pixels rather than filled with a wrapped size.
    KIVErr erase();
    KIVContainer target() const { return image_.get(); }

    // What a paint or an image gives each device point.
    struct Source;

private:
    RasterPort(KIVContainer image, const ImageCanvas& canvas);

    // The path's coverage per pixel of the image (0 to 255), inside the clip.
    std::vector<std::uint8_t> coverage(const PathData& path, bool evenOdd);
    // Composites the source over every covered pixel; masks give each pixel's extra opacity.
    void paint(const std::vector<std::uint8_t>& covered, const Source& colour, const Source* mask,
               bool invertMask);

    HeldObject image_;
    ImageCanvas canvas_;
    KIVInt32 width_;
    KIVInt32 height_;
};

void registerRasterPortInterfaces();

}  // namespace kivhost
