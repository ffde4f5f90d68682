#pragma once

#include "canvas_values/DictionaryT.h"

#include <string>

namespace tolvo::testing {

// The text at key of a locale dictionary; std::out_of_range when absent.
inline std::string localeText(const dictionary_t& locale, name_t key) {
    std::string result;
    get_value(locale, key).cast(result);
    return result;
}

}  // namespace tolvo::testing
