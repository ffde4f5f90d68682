#pragma once

#include <string_view>

// The fields the 6.5 Japanese layout added to every paragraph format and every
// character format, wherever such a format lies in a record.
namespace format_tails {

// A 16-bit -3, a 16-bit 3 and eight zero bytes.
inline constexpr std::string_view kParagraph{"\xFD\xFF\x03\0\0\0\0\0\0\0\0\0", 12};
inline constexpr std::string_view kCharacter{"\x01\0\0\0\0\0\0\0", 8};

}  // namespace format_tails
