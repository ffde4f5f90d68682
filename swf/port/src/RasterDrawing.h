// What the port has the host's raster port draw for it: fills whose paints
// only the host can render, and images in layouts a bitmap cannot take as
// they stand. Both answer a 24- or 32-bit RGB image the bitmap fill reads
// directly.
#pragma once

#include "kivhandles/PortHandles.h"

namespace vantry {

// A zero-filled RGB image of the bounds, with alpha (32 bits) or without (24),
// and a raster port over it, erased when asked; raises what the host answers,
// "Missing Interface" when it offers no raster port.
struct RasterCanvas {
    KIV_T_MT::CROVImage image;
    KIV_T_MT::CROVRasterPort port;
};
RasterCanvas NewRasterCanvas(const KIVInt32 bounds[4], bool withAlpha, bool erase);

// Raises the error the port holds, if any.
void CheckRasterPort(const KIV_T_MT::CROVRasterPort& port);

// The image drawn at its own pixels into a new image with alpha or without.
KIV_T_MT::CROVImage RedrawnImage(const KIV_T_MT::CROVImage& image, bool withAlpha);

}  // namespace vantry
