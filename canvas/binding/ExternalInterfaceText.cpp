/*
 * Turns plain text into text that can stand inside XML, and turns XML character data back into
 * plain text. Both escaping functions share one loop and differ only in a flag. Decoding copies
 * the stretches between ampersands and first checks each candidate reference here, so that
 * decode_reference sees only ones that name a character.
 */
#include "ExternalInterfaceText.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tolvo::tamsel_canvas::sparvel_external_interface {
namespace {

// A reference longer than this is no reference the writer or a movie makes:
// "&#x10FFFF;" is the longest.
constexpr std::ptrdiff_t kLongestReference = 10;
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

// The flag swaps the treatment of two characters: the quotation mark must be escaped where it
// would end an attribute, and the greater-than sign is escaped only in content.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            attribute ? out += c : out += "&gt;";
            break;
        case '"':
            attribute ? out += "&quot;" : out += c;
            break;
        default:
            out += c;
        }
    }
}

// Expects the whole reference, from the ampersand to the semicolon.
bool isCharacterReference(std::string_view reference) {
    static constexpr std::array<std::string_view, 5> kPredefined = {"&amp;", "&lt;", "&gt;", "&quot;",
                                                                    "&apos;"};
    if (std::find(kPredefined.begin(), kPredefined.end(), reference) != kPredefined.end()) return true;
    // The shortest numeric form, such as "&#9;", has four characters. The size test also protects
    // the index 2 read below.
    if (reference.size() < 4 || reference[1] != '#') return false;
    const bool hex = reference[2] == 'x';
    // Drops the prefix and the semicolon: "&#x42;" has size 6, so two characters from position 3
    // give "42". "&#x;" leaves nothing and is rejected.
    const std::string_view digits = reference.substr(hex ? 3 : 2, reference.size() - (hex ? 4 : 3));
    if (digits.empty()) return false;
    std::uint32_t codePoint = 0;
    for (const char d : digits) {
        unsigned digit;
        if (d >= '0' && d <= '9')
            digit = unsigned(d - '0');
        else if (hex && d >= 'a' && d <= 'f')
            digit = unsigned(d - 'a' + 10);
        else if (hex && d >= 'A' && d <= 'F')
            digit = unsigned(d - 'A' + 10);
        else
            return false;
        codePoint = codePoint * (hex ? 16 : 10) + digit;
        // Testing after every digit keeps the value small enough that the next multiplication by
        // 16 cannot overflow 32 bits, however many digits follow.
        if (codePoint > kLastCodePoint) return false;
    }
    return codePoint != 0 && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

}  // namespace

void append_escaped_content(std::string& out, std::string_view text) { appendEscaped(out, text, false); }

void append_escaped_attribute(std::string& out, std::string_view text) { appendEscaped(out, text, true); }

std::string decoded_text(const token_range_t& range) {
    std::string out;
    const char* cursor = range.first;
    const char* last = range.second;
    if (!cursor) return out;
    out.reserve(static_cast<std::size_t>(last - cursor));
    while (cursor != last) {
        const char* amp = std::find(cursor, last, '&');
        out.append(cursor, amp);
        if (amp == last) break;
        const char* end = std::find(amp, std::min(last, amp + kLongestReference), ';');
        std::string decoded;
        // Without a semicolon, end is the end of the searched span, which can lie in the middle of
        // the text, so the character itself is tested too.
        if (end != last && *end == ';' && isCharacterReference(std::string_view(amp, end + 1 - amp)))
            decoded = decode_reference(token_range_t(amp, end + 1));
        // A reference to no character (code point 0, a surrogate, beyond U+10FFFF)
        // is kept as written, like any other ampersand.
        if (decoded.empty()) {
            out += '&';
            // Only the ampersand is consumed, so a reference right behind it is still found:
            // "&&lt;" becomes "&<".
            cursor = amp + 1;
        } else {
            out += decoded;
            // Decoded characters are not scanned again: "&amp;lt;" yields "&lt;" and stops there.
            cursor = end + 1;
        }
    }
    return out;
}

}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
