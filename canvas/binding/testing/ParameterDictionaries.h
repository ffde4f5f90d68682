/*
 * Builds the library's dictionary and array values from brace lists, so that a test can write view
 * parameters in place.
 */
#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"

#include <initializer_list>
#include <utility>

namespace eve_testing {

// View parameters written out in a test.
inline tolvo::dictionary_t dict(std::initializer_list<std::pair<const char*, tolvo::any_regular_t>> entries) {
    tolvo::dictionary_t d;
    // Entries are assigned in the order written, so the later of two equal keys wins.
    for (const auto& [key, value] : entries) d[tolvo::name_t(key)] = value;
    return d;
}

inline tolvo::array_t arr(std::initializer_list<tolvo::any_regular_t> values) {
    tolvo::array_t array;
    for (const tolvo::any_regular_t& value : values) array.push_back(value);
    return array;
}

}  // namespace eve_testing
