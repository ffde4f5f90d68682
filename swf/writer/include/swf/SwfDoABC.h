#pragma once

#include "swf/CountedBlock.h"

#include <cstdint>

namespace swf {

// One ActionScript 3 block of a frame. It keeps its own reference to the block's bytes, so the
// caller may drop its reference at once.
struct SwfDoABC {
    CountedBlockRef buffer;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint32_t flags = 1;  // lazy initialise
};

}  // namespace swf
