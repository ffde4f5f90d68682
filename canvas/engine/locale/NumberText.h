#pragma once

#include "canvas_values/DictionaryT.h"

#include <locale>
#include <string>

namespace tolvo {
inline namespace version_1 {

// formatter_format_number with the locale dictionary and the number locale
// given.
std::string format_number_text(const any_regular_t& value, const std::string& format,
                               const dictionary_t& locale, const std::locale& numbers);

// The number locale of a locale dictionary: the classic locale with the
// dictionary's decimal point and thousands separator, grouped as Windows
// groups the digits of that locale.
std::locale number_locale_of(const dictionary_t& locale);

}  // namespace version_1
}  // namespace tolvo
