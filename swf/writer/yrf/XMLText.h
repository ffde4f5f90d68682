#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace swf {

// Whether XML 1.0 can carry the character at all: tab, line feed, carriage return and the
// characters from space up, less the surrogates and U+FFFE and U+FFFF.
bool IsXMLCharacter(uint32_t code);
// The character as UTF-8, or "?" when XML cannot carry it.
void AppendXMLCharacter(std::string& out, uint32_t code);

// Calls `each` with every character of the UTF-8 text; a byte that does not start a well-formed
// sequence (overlong, a surrogate, beyond U+10FFFF, cut short) is handed on as one character that
// XML cannot carry.
template <typename Each>
void ForEachUtf8Character(std::string_view text, Each each);

uint32_t DecodeUtf8(std::string_view text, size_t& at);

template <typename Each>
void ForEachUtf8Character(std::string_view text, Each each) {
    for (size_t at = 0; at < text.size();) each(DecodeUtf8(text, at));
}

}  // namespace swf
