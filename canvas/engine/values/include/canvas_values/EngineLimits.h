#pragma once

namespace tolvo {
inline namespace version_1 {

// How deeply brackets, conditionals and unary operators may nest in an
// expression; deeper input is refused with a parse error instead of
// exhausting the stack.
inline constexpr int max_expression_nesting = 256;

// The deepest value the formatter writes, counted in arrays and dictionaries.
// Each costs the parser one level; the outermost expression and the unary
// minus of a negative leaf cost one more each.
inline constexpr int max_value_nesting = max_expression_nesting - 2;

}  // namespace version_1
}  // namespace tolvo
