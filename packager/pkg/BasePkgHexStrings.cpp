#include "pkg/BasePkgHexStrings.h"

#include <algorithm>

namespace pkg {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Only upper-case digits are meant to be read; anything else yields a value, never a failure.
uint8_t DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    return static_cast<uint8_t>((c - 'A' + 10) & 0x0F);
}

uint8_t PairValue(const std::string& text, size_t pair) {
    return static_cast<uint8_t>((DigitValue(text[2 * pair]) << 4) | DigitValue(text[2 * pair + 1]));
}

}  // namespace

const BasePkgHexStrings& BasePkgHexStrings::Instance() {
    static const BasePkgHexStrings instance;
    return instance;
}

std::string BasePkgHexStrings::BytesToText(const uint8_t* buffer, size_t count) const {
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        text += kDigits[buffer[i] >> 4];
        text += kDigits[buffer[i] & 0x0F];
    }
    return text;
}

size_t BasePkgHexStrings::TextToBytes(const std::string& text, uint8_t* buffer, size_t* count) const {
    const size_t pairs = text.size() / 2;
    if (!buffer || !count) return pairs;
    const size_t used = std::min(pairs, *count);
    for (size_t i = 0; i < used; ++i) buffer[i] = PairValue(text, i);
    *count = used;
    return pairs;
}

std::string BasePkgHexStrings::NumberToText(uint64_t value, size_t width) const {
    uint8_t bytes[8];
    for (size_t i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return BytesToText(bytes, width);
}

uint64_t BasePkgHexStrings::TextToNumber(const std::string& text, size_t width) const {
    // A zero character ends the text, as it would in the C string the value was stored as.
    const std::string clean = text.substr(0, text.find('\0'));
    const size_t pairs = std::min(width, clean.size() / 2);
    uint64_t value = 0;
    for (size_t i = 0; i < pairs; ++i) value |= static_cast<uint64_t>(PairValue(clean, i)) << (8 * i);
    return value;
}

}  // namespace pkg
