#pragma once

#include <stdint.h>

namespace brkvm {

// The variable-width code stream shared by compression and decompression.
// After a clear code, codes are 9 bits wide; counting the codes since the
// clear from 258, they widen to 10, 11 and 12 bits at 512, 1024 and 2048.
struct LzwCodes {
    static constexpr uint16_t kClear = 256;
    static constexpr uint16_t kEnd = 257;
    static constexpr uint16_t kFirstFree = 258;
    static constexpr uint16_t kLastBeforeClear = 4093;
    static constexpr uint32_t kTableSize = 4096;
    static constexpr unsigned kWidestCode = 12;

    static unsigned widthFor(uint32_t count) {
        if (count < 512) return 9;
        if (count < 1024) return 10;
        if (count < 2048) return 11;
        if (count < 4096) return 12;
        return 13;
    }
};

}  // namespace brkvm
