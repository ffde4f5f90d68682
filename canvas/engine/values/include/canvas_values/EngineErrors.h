#pragma once

// Every fixed text the language engine reports, in one place.

namespace tolvo::error_text {

inline constexpr char bad_cast_prefix[] = "bad_cast: ";
inline constexpr char bad_cast_arrow[] = " -> ";
inline constexpr char dictionary_key_prefix[] = "dictionary_t: key '";
inline constexpr char dictionary_key_suffix[] = "' not found";
inline constexpr char unregistered_localization[] =
    "Attempting to call an unregistered localization routine.";

inline constexpr char syntax_error[] = "Syntax Error";
inline constexpr char eof_in_comment[] = "Unexpected EOF in comment.";
inline constexpr char eof_in_string[] = "Unexpected EOF in string.";
inline constexpr char malformed_number[] = "Malformed number.";
inline constexpr char number_out_of_range[] = "Number out of range.";

inline constexpr char expression_required[] = "Expression required.";
inline constexpr char and_expression_required[] = "and_expression required";
inline constexpr char equality_expression_required[] = "equality_expression required";
inline constexpr char primary_required[] = "Primary required.";
inline constexpr char unary_expression_required[] = "Unary expression required.";
inline constexpr char named_argument_required[] = "Named argument required.";
inline constexpr char nesting_too_deep[] = "Expression nested too deeply.";
inline constexpr char name_reads_as_operator[] = "A name that begins with \".\" reads as an operator.";

inline constexpr char value_nested_too_deeply[] = "Value nested too deeply to be read back.";
inline constexpr char value_without_literal[] = "Value of a kind the literal syntax cannot write.";

inline constexpr char static_table_key_not_found[] = "static_table key not found";
inline constexpr char widget_factory_prefix[] = "Widget factory method for '";
inline constexpr char widget_factory_suffix[] = "'not found.";

}  // namespace tolvo::error_text
