// Entry names are written as UTF-8 and flagged so (when not plain ASCII); a
// name that is not UTF-8 would make the package unreadable to strict readers.
#pragma once

#include <string_view>

namespace pkg {

// Whether the bytes are UTF-8 as it is defined today: no overlong forms, no
// encoded surrogates, nothing above U+10FFFF, no sequence cut short.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace pkg
