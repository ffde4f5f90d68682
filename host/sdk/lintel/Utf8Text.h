#pragma once

#include <string>
#include <string_view>

namespace lintel {

// UTF-8 to UTF-16. Each byte that does not start a well-formed sequence (a cut
// sequence, an overlong form, a surrogate, a value past U+10FFFF) becomes one
// U+FFFD, and decoding goes on after it: a damaged text is never cut short.
std::wstring decodeUtf8(std::string_view bytes);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string encodeUtf8(std::wstring_view text);

}  // namespace lintel
