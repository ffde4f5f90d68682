#pragma once

#include "canvas_values/AggregateNameT.h"
#include "canvas_values/NameT.h"

namespace tolvo::eve_keyword {

inline constexpr aggregate_name_t interface_k{"interface"};
inline constexpr aggregate_name_t constant{"constant"};
inline constexpr aggregate_name_t layout{"layout"};
inline constexpr aggregate_name_t view{"view"};

// True for the four words the layout language adds to the tokenizer's keywords.
bool is_keyword(name_t word);

}  // namespace tolvo::eve_keyword
