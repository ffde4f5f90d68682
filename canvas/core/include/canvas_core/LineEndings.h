#pragma once

#include <string>

namespace zelcore {

// Line-break styles of text controls; any other value stands for no break text.
enum LineEndingStyle : int { kLineEndingCrLf = 0, kLineEndingCr = 1, kLineEndingLf = 2 };

// "\r\n", "\r" or "\n" for the three styles, empty for any other value.
std::wstring line_ending_text(int style);

// Rewrites every break ("\r\n", or a lone "\r" or "\n") to the style's text; a text
// whose breaks all have that style is left untouched.
void normalize_line_endings(std::wstring& text, int style);

}  // namespace zelcore
