#pragma once

#include "canvas_values/AnyRegularT.h"

#include <functional>

namespace tolvo {
inline namespace version_1 {

using array_builtin_t = std::function<any_regular_t(const array_t&)>;
using dictionary_builtin_t = std::function<any_regular_t(const dictionary_t&)>;

// The functions every machine knows; null for a name that is not one of them.
const array_builtin_t* find_array_builtin(name_t name);
const dictionary_builtin_t* find_dictionary_builtin(name_t name);
void build_builtin_tables();

}  // namespace version_1
}  // namespace tolvo
