#pragma once

#include "swf/SwfString.h"

#include <cstdint>

namespace swf {

// A character id bound to a name, in the asset-export and symbol-class tags.
struct SwfAssetEntry {
    uint16_t characterId = 0;
    SwfString name;
};

}  // namespace swf
