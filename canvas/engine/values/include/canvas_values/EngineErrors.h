/*
 * Defines the engine's messages as constant character arrays, some complete and some in pieces to
 * be put around a name known only at run time. The pieces carry their own spaces, quotes and full
 * stops, so joining them needs no extra punctuation. Being inline, each array is one object shared
 * by all the sources that include it, and its size counts the terminating null.
 */
#pragma once

// Every fixed text the language engine reports, in one place.

namespace tolvo::error_text {

// Around two type names, the prefix and the arrow read "bad_cast: A -> B".
inline constexpr char bad_cast_prefix[] = "bad_cast: ";
inline constexpr char bad_cast_arrow[] = " -> ";
// The prefix opens the quote that the suffix closes: a key named width gives "dictionary_t: key
// 'width' not found".
inline constexpr char dictionary_key_prefix[] = "dictionary_t: key '";
inline constexpr char dictionary_key_suffix[] = "' not found";
// Describes the state in which localize throws, which also returns after an empty function is
// registered.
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

// The limits allow values 254 levels deep, two fewer than the 256 the parser accepts.
inline constexpr char value_nested_too_deeply[] = "Value nested too deeply to be read back.";
inline constexpr char value_without_literal[] = "Value of a kind the literal syntax cannot write.";

inline constexpr char static_table_key_not_found[] = "static_table key not found";

// Complete in itself, unlike the pieces above that leave room for type names.
inline constexpr char bad_cast_plain[] = "bad cast";
inline constexpr char index_out_of_range[] = "index: array index out of range";
inline constexpr char no_variable_lookup[] = "No variable lookup installed.";
inline constexpr char no_contributing_lookup[] = "Contributing lookup not set";
// The name is quoted here, whereas the DFunction and AFunction prefixes open no quote and so pair
// with a suffix that closes none.
inline constexpr char function_prefix[] = "Function '";
inline constexpr char function_suffix[] = "' not defined.";
inline constexpr char dfunction_prefix[] = "DFunction ";
inline constexpr char afunction_prefix[] = "AFunction ";
inline constexpr char lookup_function_suffix[] = " not found.";
inline constexpr char typeof_parameter_error[] = "typeof: parameter error";
inline constexpr char min_parameter_error[] = "min: parameter error";
inline constexpr char max_parameter_error[] = "max: parameter error";
inline constexpr char round_parameter_error[] = "round: parameter error";
inline constexpr char localize_parameter_error[] = "localize: parameter error";
// The divisor need not be zero itself: 0.5 truncates to 0.
inline constexpr char modulus_by_zero[] = "modulus: divisor truncates to zero";
inline constexpr char modulus_out_of_range[] = "modulus: operand or result outside the 32-bit integer range";
inline constexpr char stack_underflow[] = "evaluate: operator lacks operands";
// Words both cases alike, no value left over and more than one.
inline constexpr char not_one_result[] = "evaluate: expression must leave exactly one value";
inline constexpr char programs_nested_too_deeply[] = "evaluate: programs nested too deeply";
inline constexpr char bitset_position[] = "invalid bitset<N> position";

// The escaped quotes enclose the resource's name, so a name with spaces stays readable as one
// item.
inline constexpr char resource_prefix[] = "Could not locate resource \"";
inline constexpr char resource_suffix[] = "\" in any resource path.";
inline constexpr char image_format_not_detected[] = "gil: image_io: format not detected";
inline constexpr char image_format_not_found[] = "gil: image_io: format not found";
inline constexpr char image_illegal_tag[] = "gil: image_io: Illegal tag name";
inline constexpr char targa_format_not_supported[] = "gil: image_io: targa: specific format not supported";
inline constexpr char targa_writing_not_supported[] = "gil: image_io: targa: writing not supported";
inline constexpr char swizzler_read_error[] = "streambuf_swizzler_t read error";
inline constexpr char targa_packet_past_end[] = "gil: image_io: targa: run-length packet runs past the last pixel";
inline constexpr char targa_sizes_exceed_file[] = "gil: image_io: targa: image sizes exceed the file";
inline constexpr char targa_image_too_large[] = "gil: image_io: targa: image too large";
inline constexpr char widget_factory_prefix[] = "Widget factory method for '";
inline constexpr char widget_factory_suffix[] = "'not found.";

}  // namespace tolvo::error_text
