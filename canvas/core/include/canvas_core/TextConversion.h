#pragma once

#include <string>

// Engine text is UTF-8 in narrow strings; toolkit, path and player text is UTF-16 in
// wide strings (16-bit units on Windows), ready for the W functions of the platform.
namespace zelcore {

// Decoding stops without a word at the first malformed or truncated sequence: what
// was decoded before it is the result. Encoded surrogates pass as single units.
std::wstring utf8_to_utf16(const std::string& text);
std::wstring utf8_cstring_to_utf16(const char* text);

// Encoding stops at the first unit 0. A lone surrogate is written as its three-byte form.
std::string utf16_to_utf8(const std::wstring& text);
std::string utf16_cstring_to_utf8(const wchar_t* text);

}  // namespace zelcore
