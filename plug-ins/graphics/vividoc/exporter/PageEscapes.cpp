/*
 * Escapes UTF-8 text for three places in a page: HTML text, a script string and a comment. Each
 * function makes one pass over the bytes and leaves the other bytes alone, so multibyte characters
 * come through whole.
 */
#include "PageEscapes.h"

#include <cstdio>

namespace vividoc {

std::string HtmlEscaped(const std::string& utf8) {
    std::string out;
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

std::string escapeCode(const char* format, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string ScriptStringEscaped(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '\\' || c == '\'' || c == '"') {
            out += '\\';
            out += char(c);
        } else if (c == '<' || c == '>' || c == '&') {
            out += escapeCode("\\x%02X", c);
        } else if (c < 0x20 || c == 0x7F) {
            out += escapeCode("\\u%04X", c);
        } else if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
            // U+2028 and U+2029 end a line of script too.
            out += escapeCode("\\u%04X", 0x2000u + static_cast<unsigned char>(utf8[i + 2]) - 0x80u);
            // The bytes E2 80 A8 give 0x2000 + 0xA8 - 0x80 = 0x2028; the two trailing bytes are
            // used up here and the loop steps past the first.
            i += 2;
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string CommentSafeURL(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // The test looks at what was written, not at the input: after an encoded hyphen the output
        // ends in D, so "a---b" becomes "a-%2D-b".
        const bool hyphenToBreak = c == '-' && (i + 1 == utf8.size() || (!out.empty() && out.back() == '-'));
        if (hyphenToBreak || c == '<' || c == '>' || c == '\r' || c == '\n') {
            out += escapeCode("%%%02X", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace vividoc
