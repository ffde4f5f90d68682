#include "canvas_core/TextConversion.h"

#include <cstdint>
#include <cstring>

namespace zelcore {
namespace {

// Continuation bytes a valid lead byte (0xC2 to 0xF4) announces.
int continuationCount(std::uint8_t lead) {
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    return 3;
}

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The lowest and highest second byte each lead byte allows, so that no overlong form
// and nothing above U+10FFFF gets through.
bool secondByteFits(std::uint8_t lead, std::uint8_t second) {
    if (second > 0xBF) return false;
    if (lead == 0xE0) return second >= 0xA0;
    if (lead == 0xF0) return second >= 0x90;
    if (lead == 0xF4) return second <= 0x8F;
    return second >= 0x80;
}

std::size_t decode(const std::uint8_t* in, std::size_t size, wchar_t* out) {
    wchar_t* const start = out;
    std::size_t i = 0;
    while (i != size) {
        const std::uint8_t lead = in[i];
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        // Stray continuation bytes, the overlong leads 0xC0 and 0xC1 and every lead
        // above 0xF4 (five- and six-byte forms among them) end the text.
        if (lead < 0xC2 || lead > 0xF4) break;
        const int extra = continuationCount(lead);
        if (i + extra >= size) break;
        if (!secondByteFits(lead, in[i + 1])) break;
        if (extra >= 2 && !isContinuation(in[i + 2])) break;
        if (extra == 3 && !isContinuation(in[i + 3])) break;
        std::uint32_t value = lead & (0x7F >> (extra + 1));
        for (int k = 1; k <= extra; ++k) value = (value << 6) | (in[i + k] & 0x3F);
        i += extra + 1;
        if (value < 0x10000) {
            *out++ = static_cast<wchar_t>(value);
            continue;
        }
        value -= 0x10000;
        *out++ = static_cast<wchar_t>(0xD800 + (value >> 10));
        *out++ = static_cast<wchar_t>(0xDC00 + (value & 0x3FF));
    }
    return static_cast<std::size_t>(out - start);
}

// The units before the first zero, and the bytes they encode to: one pass, since the text
// is mostly longer than the processor's caches hold and reading it costs more than counting.
struct EncodedExtent {
    std::size_t units;
    std::size_t bytes;  // a surrogate pair counted as 6, 3 for each half
};

EncodedExtent encodedExtent(const wchar_t* text, std::size_t size) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i != size; ++i) {
        const std::uint16_t unit = text[i];
        if (unit == 0) return {i, bytes};
        bytes += 1 + (unit >= 0x80) + (unit >= 0x800);
    }
    return {size, bytes};
}

bool isHighSurrogate(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(std::uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::size_t encode(const wchar_t* in, std::size_t size, char* out) {
    char* const start = out;
    for (std::size_t i = 0; i != size; ++i) {
        std::uint16_t unit = in[i];
        if (unit < 0x80) {
            // Runs of ASCII are most text, even in scripts that need more bytes.
            *out++ = static_cast<char>(unit);
            while (i + 1 != size && (unit = in[i + 1]) < 0x80) {
                *out++ = static_cast<char>(unit);
                ++i;
            }
        } else if (isHighSurrogate(unit) && i + 1 != size && isLowSurrogate(in[i + 1])) {
            const std::uint32_t value = 0x10000 + ((unit - 0xD800u) << 10) + (in[++i] - 0xDC00u);
            *out++ = static_cast<char>(0xF0 | (value >> 18));
            *out++ = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (value & 0x3F));
        } else if (unit < 0x800) {
            *out++ = static_cast<char>(0xC0 | (unit >> 6));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | (unit >> 12));
            *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return static_cast<std::size_t>(out - start);
}

std::wstring decodeBytes(const char* text, std::size_t size) {
    if (size == 0) return {};
    // No sequence gives more units than it has bytes.
    std::wstring result(size, L'\0');
    result.resize(decode(reinterpret_cast<const std::uint8_t*>(text), size, result.data()));
    return result;
}

std::string encodeUnits(const wchar_t* text, std::size_t size) {
    const EncodedExtent extent = encodedExtent(text, size);
    if (extent.bytes == extent.units) return std::string(text, text + extent.units);
    std::string result(extent.bytes, '\0');
    result.resize(encode(text, extent.units, result.data()));
    return result;
}

}  // namespace

std::wstring utf8_to_utf16(const std::string& text) { return decodeBytes(text.data(), text.size()); }

// A null pointer reads as empty text rather than as an address to dereference.
std::wstring utf8_cstring_to_utf16(const char* text) {
    return text ? decodeBytes(text, std::strlen(text)) : std::wstring();
}

std::string utf16_to_utf8(const std::wstring& text) { return encodeUnits(text.data(), text.size()); }

std::string utf16_cstring_to_utf8(const wchar_t* text) {
    return text ? encodeUnits(text, std::char_traits<wchar_t>::length(text)) : std::string();
}

}  // namespace zelcore
