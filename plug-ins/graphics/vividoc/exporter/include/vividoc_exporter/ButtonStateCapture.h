// A document button rebuilt as a SWF button: each of its states drawn into a
// movie clip of its own, cropped by the frames it lies in, with a hit area of
// its size.
#pragma once

#include "kiv/kiv_types.h"
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"
#include "vividoc/HostHandles.h"
#include "vividoc/VantryHandles.h"
#include "vividoc_capture/RasterPort.h"

namespace vividoc {

struct ButtonGenerator;

struct MadeButton {
    VantryButtonRef button;  // empty when the movie made none
    TSMatrix placement;      // from the button's bounds to the page's movie clip
};

// Draws every existing, enabled state as the active one, the active state
// restored after each. Failures of a state are stored on the generator's page
// port; the other states go on.
MadeButton MakeButton(ButtonGenerator& generator, const UIDRef& button);

// The outlines of the frames the button lies in, in the button's own
// coordinates, intersected; empty when no enclosing frame crops it.
CROVPath BuildButtonClip(const UIDRef& button);

struct RasterStatePort {
    CROVRasterPort port;  // empty when no image could be made or the state has no area
    KIVMatrix toDocument;  // from the raster's pixels back to document units
    bool tooLarge = false;  // the pixel size fits no raster; nothing was made
};

// A raster port the size of the bounds at the backing view's resolution.
RasterStatePort MakeRasterStatePort(const ButtonGenerator& generator, const UIDRef& button, const TSRect& bounds);

}  // namespace vividoc
