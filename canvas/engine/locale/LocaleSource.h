#pragma once

#include "canvas_values/DictionaryT.h"

#include <windows.h>

#include <string>

namespace tolvo {
inline namespace version_1 {

// The function through which the refresh asks for the user's locale:
// GetUserDefaultLCID, unless a test puts another in its place.
using locale_source_t = LCID(WINAPI*)();
locale_source_t& user_locale_source() noexcept;

// The locale dictionary as the last refresh left it; empty before the first.
const dictionary_t& locale_dictionary();

// One refresh, as the timer runs it: reads the user's locale and, when its
// identifier changed, replaces the dictionary and tells every monitor.
void refresh_locale();

// The digit grouping Windows gives the locale of an identifier, in the form
// of numpunct::grouping; "\3" for an identifier never read.
std::string locale_grouping(const std::string& identifier);

}  // namespace version_1
}  // namespace tolvo
