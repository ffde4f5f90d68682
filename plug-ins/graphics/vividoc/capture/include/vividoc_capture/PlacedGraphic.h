// Placed graphics drawn as the host draws them for export: through an EPS
// client the graphics manager plays into the port.
#pragma once

#include "lintel/TSGeometry.h"
#include "vividoc/HostHandles.h"
#include "vividoc_capture/IVividocUtils.h"

#include <cstdint>

namespace vividoc {

// The image over the bounds rounded outwards, painted by an EPS paint between
// a saved and a restored state of the port; the state is restored also when a
// call raises. Where the graphics manager plays the paint the client asks the
// callback first; without an image that is all it does. False, with nothing
// drawn, without port or callback or when the client or its paint cannot be
// made. The callback is deleted once whatever happens.
bool DrawPlacedGraphic(ITSUnknown* shape, KIVContainer image, const CROVPort& port, const TSRect& bounds,
                       std::int32_t value, IVividocUtils::EPSPaintCallback* callback);

}  // namespace vividoc
