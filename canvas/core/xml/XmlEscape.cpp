/*
 * Replaces the five XML special characters with their predefined references, working on UTF-8
 * bytes; the UTF-16 form converts, escapes and converts back.
 */
#include "canvas_core/xml/XmlEscape.h"

#include "canvas_core/TextConversion.h"

namespace zelcore::xml {

// Appends to the output. Going byte by byte is sound because UTF-8 multibyte sequences contain no
// ASCII bytes.
void escape_xml_text(std::string& output, const std::string& text) {
    for (const char c : text) {
        switch (c) {
        case '"':
            output += "&quot;";
            break;
        case '&':
            output += "&amp;";
            break;
        case '\'':
            output += "&apos;";
            break;
        case '<':
            output += "&lt;";
            break;
        case '>':
            output += "&gt;";
            break;
        default:
            output += c;
        }
    }
}

// Unlike the UTF-8 form, this replaces the output.
void escape_xml_text_utf16(const std::wstring& text, std::wstring& output) {
    std::string escaped;
    escape_xml_text(escaped, utf16_to_utf8(text));
    output = utf8_to_utf16(escaped);
}

}  // namespace zelcore::xml
