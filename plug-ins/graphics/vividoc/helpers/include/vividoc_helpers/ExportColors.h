// The colour spaces the export draws and flattens in.
#pragma once

#include "lintel/ITSUnknown.h"
// after the base it leaves out
#include "lintel/IDocument.h"
#include "vividoc/HostHandles.h"

namespace vividoc {

// The document's blend space as a graphics-manager object, with a reference
// of its own; empty when the host's colour utilities give nothing.
KIVContainerRef GetFlattenerColorObject(IDocument* document);
// sRGB through the colour engine when colour management is on, else the
// device RGB space.
CROVColorSpace MakeExportRGBColorSpace();

}  // namespace vividoc
