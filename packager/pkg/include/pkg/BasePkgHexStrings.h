#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pkg {

// Converts between bytes and upper-case hexadecimal text. Numbers are written in memory order,
// least significant byte first, which is how the entry properties keep their DOS words.
class BasePkgHexStrings {
public:
    static const BasePkgHexStrings& Instance();

    std::string BytesToText(const uint8_t* buffer, size_t count) const;
    // Returns half the text length; with a buffer, converts min(that, count) pairs and stores the count used.
    size_t TextToBytes(const std::string& text, uint8_t* buffer, size_t* count) const;

    std::string ToText64(uint64_t value) const { return NumberToText(value, 8); }
    std::string ToText32(uint32_t value) const { return NumberToText(value, 4); }
    std::string ToText16(uint16_t value) const { return NumberToText(value, 2); }
    std::string ToText8(uint8_t value) const { return NumberToText(value, 1); }

    uint64_t ToNumber64(const std::string& text) const { return TextToNumber(text, 8); }
    uint32_t ToNumber32(const std::string& text) const {
        return static_cast<uint32_t>(TextToNumber(text, 4));
    }
    uint16_t ToNumber16(const std::string& text) const {
        return static_cast<uint16_t>(TextToNumber(text, 2));
    }
    uint8_t ToNumber8(const std::string& text) const { return static_cast<uint8_t>(TextToNumber(text, 1)); }

private:
    std::string NumberToText(uint64_t value, size_t width) const;
    uint64_t TextToNumber(const std::string& text, size_t width) const;
};

}  // namespace pkg
