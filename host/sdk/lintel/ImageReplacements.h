// The images the image utility makes in place of others: a replacement the
// export can read for one it cannot (CMYK pixels as RGB), and a smaller
// substitute with the same pixels (an RGB image that holds only grays, as
// gray); and the text dump of a graphics object.
#pragma once

#include "kiv/kiv_types.h"
#include "lintel/ITSStream.h"

#include <cstdint>

namespace lintel {

bool needsReplacement(KIVContainer image);
// [new], or null when the image needs none or cannot be read.
KIVContainer newReplacementImage(KIVContainer image);
// [new], or null when no smaller image holds the same pixels.
KIVContainer newSubstituteImage(KIVContainer image);
// Images and colour spaces, one line each and an image's rows in hex after
// it; 0, or 1 with nothing written for anything else.
std::int32_t writeGraphicsObject(ITSStream* stream, KIVContainer object);

}  // namespace lintel
