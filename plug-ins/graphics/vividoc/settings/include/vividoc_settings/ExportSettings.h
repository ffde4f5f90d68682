#pragma once

#include "lintel/ids.h"

#include <cstdint>

// The interactive page curl of a SWF movie; it travels as one value.
struct PageCurlSettings {
    bool16 curlEnabled = kTrue;
    bool16 slopeAtRest = kFalse;
    bool16 tease = kTrue;
    double grabPercent = 10.0;
};

// The size of an exported movie or document. `method`: 0 a predefined size
// (`option` 0 to 7, from 1280 x 800 down to 600 x 300), 1 `width` x `height`
// pixels, 2 `scalePercent`.
struct FitSettings {
    std::int32_t method = 2;
    std::int32_t option = 2;
    std::int32_t width = 1024;
    std::int32_t height = 768;
    double scalePercent = 100.0;
};
