/*
 * Converts story text in place, code by code, noting where inline graphics stand, and replaces
 * tabs in paragraphs that hold a drop cap.
 */
#include "tsmodule/StoryText.h"

#include <algorithm>

namespace tsmodule {

// Must run only once per byte, since results overlap with inputs: 16 gives 15, which a second pass
// would turn into 3.
uint8_t ConvertStoryByte(uint8_t legacy) {
    switch (legacy) {
        case 0: case 18: case 21: case 22: case 23: return 26;
        case 4: return 0x95;
        case 5: return 0x96;
        case 6: return 0x97;
        case 10: return 0x93;
        case 11: return 0x94;
        case 14: return 10;
        case 15: return 3;
        case 16: return 15;
        case 17: return kInlineGraphicMark;
        case 25: return 20;
        case 26: return 19;
        case 27: return 18;
        case 0xA0: return 17;
        default: return legacy;
    }
}

void ConvertStoryBytes(uint8_t* text, uint32_t count, uint32_t first, ModuleVector<uint32_t>& inlinePositions) {
    for (uint32_t i = 0; i < count; ++i) {
        // Tested before the conversion, which turns 17 into the inline mark and 0xA0 into 17; a
        // later test would record the wrong positions.
        if (text[i] == 17) inlinePositions.push_back(first + i);
        text[i] = ConvertStoryByte(text[i]);
    }
}

void ApplyDropCapTabRule(uint8_t* text, uint32_t count, const ModuleVector<uint32_t>& paragraphLengths,
                         const ModuleVector<uint32_t>& dropCapStarts) {
    if (dropCapStarts.empty()) return;
    uint64_t start = 0;
    for (const uint32_t length : paragraphLengths) {
        if (start >= count) break;
        const uint64_t end = start + length;
        const bool holdsDropCap = std::any_of(dropCapStarts.begin(), dropCapStarts.end(),
                                              [&](uint32_t p) { return p >= start && p < end; });
        // Stored lengths may pass the text; the rule never does.
        if (holdsDropCap && end > start) {
            // The paragraph's last byte is left alone: with start 10 and length 5, bytes 10 to 13
            // are checked, or 10 and 11 if count is 12.
            const uint64_t stop = std::min<uint64_t>(end - 1, count);
            for (uint64_t i = start; i < stop; ++i)
                if (text[i] == 9 || text[i] == 14) text[i] = 1;
        }
        start = end;
    }
}

}  // namespace tsmodule
