/*
 * Converts between UTF-8 and UTF-16 one code point at a time, refusing ill-formed input at the
 * first bad unit. Going to UTF-8, surrogate pairs are joined and appendUtf8 writes the bytes;
 * going to UTF-16, sequenceLength judges the lead byte, and the decoded value is then
 * range-checked before it is written. A failure throws, so no partial result is returned.
 */
#include "PlayerTextConversion.h"

#include <cstdint>
#include <stdexcept>

namespace tolvo::tamsel_canvas::sparvel_external_interface {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string("unicode: ") + what); }

// Expects a code point already checked by the caller. U+00E9 takes the two-byte branch: 0xC0 | 3
// gives C3 and 0x80 | 0x29 gives A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The length of the sequence a lead byte opens, refusing the bytes that open none.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC0) fail("ill-defined utf8 (< 192)");
    // C0 and C1 could only encode values below 0x80, which fit in one byte.
    if (lead < 0xC2) fail("ill-defined utf8 (overlong form)");
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    // F5 would begin at 0x140000, beyond the last code point.
    if (lead < 0xF8) fail("ill-defined utf8 (above U+10FFFF)");
    if (lead < 0xFE) fail("ill-defined utf8 (five- or six-byte form)");
    fail("ill-defined utf8 (>= 254)");
}

}  // namespace

std::string utf8_from_utf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i != text.size(); ++i) {
        char32_t c = text[i];
        if (isLowSurrogate(c)) fail("utf16 low surrogate found without high surrogate");
        if (isHighSurrogate(c)) {
            // The end is tested first, so a high surrogate in last place never reads past the
            // text.
            if (i + 1 == text.size() || !isLowSurrogate(text[i + 1]))
                fail("utf16 high surrogate found without low surrogate");
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The increment consumes the low
            // surrogate, which would otherwise be refused on the next turn.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string utf16_from_utf8(std::string_view text) {
    // The smallest value that needs a sequence of each length, indexed by that length, 1 to 4.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i != text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        if (text.size() - i < std::size_t(length)) fail("utf32 conversion ran out of input");
        // The shift leaves the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for
        // 4.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k != length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) fail("ill-defined utf8 (continuation byte expected)");
            c = (c << 6) | (next & 0x3F);
        }
        // Catches the overlong forms the lead byte cannot reveal: E0 9F BF decodes to 0x7FF, below
        // 0x800.
        if (c < kSmallest[length]) fail("ill-defined utf8 (overlong form)");
        // Lead byte F4 still allows values that are too large: F4 90 80 80 decodes to 0x110000.
        if (c > kLastCodePoint) fail("ill-defined utf8 (above U+10FFFF)");
        if (isHighSurrogate(c) || isLowSurrogate(c)) fail("ill-defined utf8 (encoded surrogate)");
        if (c < 0x10000) {
            out += char16_t(c);
        } else {
            // U+10FFFF leaves 0xFFFFF after the subtraction; its upper and lower ten bits are both
            // 0x3FF, giving DBFF DFFF.
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        i += std::size_t(length);
    }
    return out;
}

}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
