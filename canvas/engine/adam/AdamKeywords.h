#pragma once

#include "canvas_values/AggregateNameT.h"
#include "canvas_values/NameT.h"

namespace tolvo::adam_keyword {

inline constexpr aggregate_name_t input{"input"};
inline constexpr aggregate_name_t output{"output"};
inline constexpr aggregate_name_t interface_k{"interface"};
inline constexpr aggregate_name_t logic{"logic"};
inline constexpr aggregate_name_t constant{"constant"};
inline constexpr aggregate_name_t invariant{"invariant"};
inline constexpr aggregate_name_t sheet{"sheet"};
inline constexpr aggregate_name_t unlink{"unlink"};
inline constexpr aggregate_name_t when{"when"};
inline constexpr aggregate_name_t relate{"relate"};

// True for the ten words the sheet language adds to the tokenizer's keywords.
bool is_keyword(name_t word);

}  // namespace tolvo::adam_keyword
