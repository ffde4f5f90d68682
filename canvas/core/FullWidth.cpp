/*
 * Replaces units one for one, so length and positions stay the same; U+FF12 becomes 0xFF12 -
 * 0xFEE0 = 0x32, the digit 2.
 */
#include "FullWidth.h"

namespace zelcore {

std::wstring normalize_full_width(std::wstring text) {
    for (wchar_t& unit : text) {
        if (unit == 0x3001)
            unit = L',';
        else if (unit == 0x3002)
            unit = L'.';
        else if (unit >= 0xFF01 && unit <= 0xFF1F)
            unit = static_cast<wchar_t>(unit - 0xFEE0);
    }
    return text;
}

}  // namespace zelcore
