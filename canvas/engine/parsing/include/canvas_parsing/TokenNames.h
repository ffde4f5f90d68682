/*
 * Fixes the spelling of each name once, as constants usable at compile time and shared by the
 * sources that include them. The leading dot carries meaning: evaluate_literal_program runs a name
 * that begins with a dot as an operator and pushes any other element as a value. Adding or
 * dropping a dot therefore changes how a program is run, not just how it reads.
 */
#pragma once

#include "canvas_values/AggregateNameT.h"

// The kinds of the tokens and the operator names of expression programs.
namespace tolvo::token {

inline constexpr aggregate_name_t number{"number"};
inline constexpr aggregate_name_t identifier{"identifier"};
inline constexpr aggregate_name_t string{"string"};
inline constexpr aggregate_name_t lead_comment{"lead_comment"};
inline constexpr aggregate_name_t trail_comment{"trail_comment"};
inline constexpr aggregate_name_t eof{"eof"};

// The prefix is needed because true and false are reserved words in C++.
inline constexpr aggregate_name_t keyword_empty{"empty"};
inline constexpr aggregate_name_t keyword_true{"true"};
inline constexpr aggregate_name_t keyword_false{"false"};

inline constexpr aggregate_name_t is{".is"};
inline constexpr aggregate_name_t equal{".equal"};
inline constexpr aggregate_name_t not_equal{".not_equal"};
inline constexpr aggregate_name_t less_equal{".less_equal"};
inline constexpr aggregate_name_t greater_equal{".greater_equal"};
// The suffix is needed because and, or and not are themselves operators in C++.
inline constexpr aggregate_name_t and_op{".and"};
inline constexpr aggregate_name_t or_op{".or"};
inline constexpr aggregate_name_t add{".add"};
inline constexpr aggregate_name_t subtract{".subtract"};
inline constexpr aggregate_name_t multiply{".multiply"};
inline constexpr aggregate_name_t divide{".divide"};
inline constexpr aggregate_name_t modulus{".modulus"};
inline constexpr aggregate_name_t not_op{".not"};
inline constexpr aggregate_name_t less{".less"};
inline constexpr aggregate_name_t greater{".greater"};
inline constexpr aggregate_name_t at{".at"};
inline constexpr aggregate_name_t question{"question"};
inline constexpr aggregate_name_t colon{"colon"};
inline constexpr aggregate_name_t semicolon{"semicolon"};
inline constexpr aggregate_name_t assign{"assign"};
inline constexpr aggregate_name_t comma{"comma"};
inline constexpr aggregate_name_t dot{"dot"};
inline constexpr aggregate_name_t open_brace{"open_brace"};
inline constexpr aggregate_name_t close_brace{"close_brace"};
inline constexpr aggregate_name_t open_parenthesis{"open_parenthesis"};
inline constexpr aggregate_name_t close_parenthesis{"close_parenthesis"};
inline constexpr aggregate_name_t open_bracket{"open_bracket"};
inline constexpr aggregate_name_t close_bracket{"close_bracket"};

// Operators that only programs carry.
inline constexpr aggregate_name_t unary_negate{".unary_negate"};
inline constexpr aggregate_name_t ifelse{".ifelse"};
inline constexpr aggregate_name_t index{".index"};
inline constexpr aggregate_name_t variable{".variable"};
inline constexpr aggregate_name_t function{".function"};
inline constexpr aggregate_name_t array{".array"};
// The count is of entries, each a name followed by its value: @a 5 1 .dictionary gives { a:5}.
inline constexpr aggregate_name_t dictionary{".dictionary"};

}  // namespace tolvo::token
