#pragma once

#include "canvas_values/AnyRegularT.h"

namespace tolvo {
inline namespace version_1 {

// The value at key; std::out_of_range naming the key when it is absent.
const any_regular_t& get_value(const dictionary_t& d, name_t key);
any_regular_t& get_value(dictionary_t& d, name_t key);

// The value at key cast to T, into out; false when the key is absent.
template <typename T>
bool get_value(const dictionary_t& d, name_t key, T& out) {
    auto found = d.find(key);
    if (found == d.end()) return false;
    out = found->second.template cast<T>();
    return true;
}

}  // namespace version_1
}  // namespace tolvo
