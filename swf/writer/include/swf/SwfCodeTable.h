#pragma once

#include "swf/SwfPrimitive.h"

#include <cstdint>
#include <vector>

namespace swf {

// The character code of every glyph of a font, in glyph order: two bytes a code with wide codes,
// else the low byte of each.
class SwfCodeTable : public SwfPrimitive {
public:
    SwfCodeTable(uint16_t glyphCount, bool wideCodes) : glyphCount(glyphCount), wideCodes(wideCodes) {}

    void AddCode(uint16_t code);
    void Write(SwfBitWriter& writer) override;

    uint16_t glyphCount;
    std::vector<uint16_t> codes;
    bool wideCodes;
};

}  // namespace swf
