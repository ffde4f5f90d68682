#pragma once

#include <windows.h>

#include <string>

namespace tolvo {
inline namespace version_1 {

// One item of a Windows locale in the ANSI code page; std::runtime_error
// "GetLocaleInfoA" when Windows cannot give it.
std::string windows_locale_text(LCID locale, LCTYPE item);

// LOCALE_SGROUPING ("3;0", "3;2;0", "3", "0;0") in the form of
// numpunct::grouping: the last group repeats only where Windows ends with ";0".
std::string numpunct_grouping(const std::string& windows_grouping);

}  // namespace version_1
}  // namespace tolvo
