/*
 * Decodes UTF-8 one character at a time and writes it back as text that XML can carry, escaped
 * where asked. DecodeUtf8 reads, AppendXMLCharacter writes, and the escaping step sits between
 * them. Malformed input travels as a code that XML refuses, so it comes out as "?" without a
 * separate error path.
 */
#include "XMLText.h"

#include "swf/WriteXML.h"

namespace swf {
namespace {

// IsXMLCharacter refuses this code, which is what turns a decoding failure into "?".
constexpr uint32_t kNotACharacter = 0xFFFF;

// What a lead byte announces: the number of continuation bytes and the smallest code that needs
// that many, so that overlong forms are refused.
struct Lead {
    int continuation;
    uint32_t bits;
    uint32_t smallest;
};

Lead leadOf(uint8_t byte) {
    if (byte < 0x80) return {0, byte, 0};
    if ((byte & 0xE0) == 0xC0) return {1, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0) == 0xE0) return {2, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8) == 0xF0) return {3, byte & 0x07u, 0x10000};
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up cannot start a character.
    return {-1, 0, 0};
}

void appendCharacter(std::string& out, uint32_t code, bool inAttribute) {
    switch (code) {
    case '"':
        out += "&quot;";
        return;
    case '&':
        out += "&amp;";
        return;
    case '\'':
        out += "&apos;";
        return;
    case '<':
        out += "&lt;";
        return;
    case '>':
        out += "&gt;";
        return;
    case '\r':
        out += "&#13;";
        return;  // a parser would make a line feed of it
    case '\t':
    case '\n':
        // A parser turns them into spaces in an attribute value.
        if (inAttribute) {
            out += code == '\t' ? "&#9;" : "&#10;";
            return;
        }
        // In element text a tab or line feed goes through as it is.
        break;
    default:
        break;
    }
    AppendXMLCharacter(out, code);
}

void appendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    // Room for the unescaped length; escapes can still make the string grow.
    out.reserve(out.size() + text.size());
    ForEachUtf8Character(text, [&](uint32_t code) { appendCharacter(out, code, inAttribute); });
}

}  // namespace

bool IsXMLCharacter(uint32_t code) {
    if (code < 0x20) return code == '\t' || code == '\n' || code == '\r';
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    if (code == 0xFFFE || code == 0xFFFF) return false;
    return code <= 0x10FFFF;
}

void AppendXMLCharacter(std::string& out, uint32_t code) {
    if (!IsXMLCharacter(code)) {
        out += '?';
    } else if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // For U+20AC the three bytes are E2, 82 and AC: the top 4 bits, the middle 6 and the low
        // 6.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Needs `at` inside the text, and moves it by at least one byte, so a loop over the text ends.
uint32_t DecodeUtf8(std::string_view text, size_t& at) {
    const Lead lead = leadOf(static_cast<uint8_t>(text[at]));
    ++at;
    if (lead.continuation < 0) return kNotACharacter;
    uint32_t code = lead.bits;
    for (int i = 0; i < lead.continuation; ++i) {
        // The offending byte is not consumed and is read next as a start of its own: the bytes C3
        // 41 give "?A" in the output.
        if (at >= text.size() || (static_cast<uint8_t>(text[at]) & 0xC0) != 0x80) return kNotACharacter;
        code = (code << 6) | (static_cast<uint8_t>(text[at]) & 0x3Fu);
        ++at;
    }
    // The bytes C0 80 decode to 0, below the 0x80 that a two-byte form must reach, so the pair is
    // refused as a whole and gives one "?".
    if (code < lead.smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kNotACharacter;
    return code;
}

void AppendEscapedText(std::string& out, std::string_view text) { appendEscaped(out, text, false); }

void AppendEscapedAttribute(std::string& out, std::string_view value) { appendEscaped(out, value, true); }

}  // namespace swf
