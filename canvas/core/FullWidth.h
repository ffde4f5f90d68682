#pragma once

#include <string>

namespace zelcore {

// Full-width digits and ASCII punctuation (U+FF01 to U+FF1F) and the ideographic
// comma and full stop become their ASCII forms, so that text typed with an East
// Asian input method reads as a number.
std::wstring normalize_full_width(std::wstring text);

}  // namespace zelcore
