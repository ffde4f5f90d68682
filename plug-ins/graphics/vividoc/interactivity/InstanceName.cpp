/*
 * Turns UTF-16 text into printable ASCII, with one underscore for each character outside that
 * range.
 */
#include "vividoc_interactivity/InstanceName.h"

namespace vividoc {

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string AsciiInstanceName(std::u16string_view text) {
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 32 && unit <= 126) {
            name.push_back(static_cast<char>(unit));
            continue;
        }
        // Skips the second half of a surrogate pair so that the pair costs one underscore, not
        // two: a, a pair, b becomes a_b. An unpaired half gets its own underscore.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) ++i;
        name.push_back('_');
    }
    return name;
}

}  // namespace vividoc
