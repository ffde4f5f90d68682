#pragma once

#include "brkvm/Result.h"

#include <windows.h>
#include <stdint.h>

namespace brkvm {

// One compression session: strips up to a size fixed at opening are each
// compressed on their own into the session's output block.
class LzwCompressor {
public:
    static Result open(HGLOBAL* session, uint32_t largestStrip, HGLOBAL* output);
    static Result compressStrip(HGLOBAL session, uint32_t length, const void* strip,
                                uint32_t* compressedLength);
    static Result close(HGLOBAL session);

    // The largest compressed size of a strip of length bytes.
    static uint32_t largestOutput(uint32_t length);
};

}  // namespace brkvm
