// The rasters text is drawn into when the export rasterizes it: one per
// outermost text frame, over the frame's bounds at the export's scale, and one
// per show outside a frame, over the text's bounds, with the drawing call's
// graphics state.
#pragma once

#include "lintel/ITSUnknown.h"
// after the base it leaves out
#include "lintel/IDocument.h"
#include "vividoc_capture/RasterPort.h"
#include "vividoc_helpers/TextListGeometry.h"

namespace vividoc {

struct TextFrameInfo;

// A raster too large to allocate counts as one that cannot be made.
inline constexpr double kMaxTextRasterPixels = kMaxRasterPixels;

struct FrameRaster {
    CROVRasterPort port;
    // Maps raster pixels back to the frame's pasteboard space.
    KIVMatrix placement{1, 0, 0, 1, 0, 0};
    // The frame's raster rounds to no pixels: nothing to draw, and no failure.
    bool empty = false;
};

// Nothing is made (and empty stays false) when the frame lacks geometry, no
// colour space can be had for the document, or the size is too large.
FrameRaster MakeFrameRaster(const TextFrameInfo& frame, IDocument* document, double scale);

// Over integer bounds, at the scale, with the graphics state of the port below
// copied in; empty when it cannot be made.
CROVRasterPort MakeTextRaster(const IntegerBounds& bounds, IDocument* document, double scale,
                              const CROVGStatePort& below);

}  // namespace vividoc
