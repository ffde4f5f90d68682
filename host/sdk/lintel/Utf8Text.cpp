/*
 * Converts between UTF-8 and UTF-16, replacing malformed input instead of failing. Decoding checks
 * one sequence at a time and writes its value as one or two units; encoding joins surrogate pairs
 * and writes one to four bytes. Both loops move on by at least one element a turn, so they end on
 * any input.
 */
#include "Utf8Text.h"

#include <cstdint>

namespace lintel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the well-formed sequence at `at` and its value; 0 when none starts there.
std::size_t sequenceAt(std::string_view bytes, std::size_t at, char32_t& value) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. The caller
    // keeps `at` below the size, so byte(0) exists.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    // The smallest value that needs this length: C0 80 gives 0, which is below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        value = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    // Has to come before the loop, which would otherwise read past the end of a cut sequence.
    if (bytes.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < minimum || value > 0x10FFFF || surrogate ? 0 : length;
}

void appendUtf16(std::wstring& text, char32_t value) {
    if (value < 0x10000) {
        text.push_back(static_cast<wchar_t>(value));
    } else {
        // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give D83D DE00.
        value -= 0x10000;
        text.push_back(static_cast<wchar_t>(0xD800 + (value >> 10)));
        text.push_back(static_cast<wchar_t>(0xDC00 + (value & 0x3FF)));
    }
}

void appendUtf8(std::string& bytes, char32_t value) {
    if (value < 0x80) {
        bytes.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | (value >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | (value >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | (value >> 18)));
        bytes.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

}  // namespace

std::wstring decodeUtf8(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t value = 0;
        const std::size_t length = sequenceAt(bytes, at, value);
        appendUtf16(text, length ? value : kReplacement);
        // After a bad byte only that byte is skipped, so a good sequence right behind it is still
        // found.
        at += length ? length : 1;
    }
    return text;
}

std::string encodeUtf8(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t unit = static_cast<std::uint16_t>(text[at]);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
            // The ++at consumes the low half, so the loop does not meet it again as a lone
            // surrogate.
            appendUtf8(bytes, 0x10000 + ((unit - 0xD800) << 10) + (text[++at] - 0xDC00));
        } else {
            appendUtf8(bytes, high || low ? kReplacement : unit);
        }
    }
    return bytes;
}

}  // namespace lintel
