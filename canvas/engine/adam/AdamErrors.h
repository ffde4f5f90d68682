/*
 * Holds the messages the sheet parser throws for missing parts; the parser tests compare them word
 * for word.
 */
#pragma once

namespace tolvo::error_text {

inline constexpr char initializer_required[] = "initializer required";
inline constexpr char define_expression_required[] = "define_expression required";
inline constexpr char relate_required[] = "relate required";
inline constexpr char two_relate_expressions_required[] = "minimum two relate_expression required";

}  // namespace tolvo::error_text
