#pragma once

#include "kiv/kiv_types.h"

namespace kivhost {

// Numbers, strings, arrays and dictionaries of the object model, and the
// object rows (Clone, IsEqual) they all answer.
void registerZudInterfaces();

// The compression parameters an image loaded from a JPEG file keeps [new,
// owned]: {"Filter": ["DCTDecode"], "DecodeParms": [{}], "ImageDict":
// {"BitsPerComponent": 8}}.
KIVContainer newJpegCompressionParameters();

}  // namespace kivhost
