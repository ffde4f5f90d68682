#pragma once

#include <string>
#include <string_view>

namespace tolvo {
inline namespace version_1 {

// The literal forms of the expression language that read back exactly what
// was written.

// Between single quotes, or double quotes when the text holds a single quote;
// a text with both kinds is split into adjacent segments, which the tokenizer
// joins again.
std::string quoted_text(std::string_view text);

// A name as it stands when it is an identifier and no keyword; otherwise quoted.
std::string name_literal(std::string_view name);

// Fixed notation with 16 decimals where that reads back exactly; otherwise the
// shortest fixed digits that do. The literal syntax has no infinity or NaN,
// so they are written as divisions by zero, which the machine evaluates to
// them; negative zero keeps its sign.
std::string number_literal(double value);

}  // namespace version_1
}  // namespace tolvo
