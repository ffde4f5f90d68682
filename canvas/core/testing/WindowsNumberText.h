#pragma once

#include <windows.h>

#include <string>

namespace core_testing {

// Windows' own rendering of a decimal text in a locale, with two fraction digits:
// grouped as the locale groups, or without grouping but with the locale's separators.
inline std::wstring windowsNumberText(const wchar_t* locale, const wchar_t* value, bool grouped) {
    wchar_t decimal[8] = {}, thousands[8] = {};
    ::GetLocaleInfoEx(locale, LOCALE_SDECIMAL, decimal, 8);
    ::GetLocaleInfoEx(locale, LOCALE_STHOUSAND, thousands, 8);
    NUMBERFMTW format = {2, 1, grouped ? 3u : 0u, decimal, thousands, 1};
    wchar_t text[64] = {};
    if (::GetNumberFormatEx(locale, 0, value, &format, text, 64) == 0) return L"(failed)";
    return text;
}

// Decimal texts whose values are not rounding ties at two fraction digits.
inline const wchar_t* const kNumberSamples[] = {
    L"0.5", L"12", L"1000", L"1234.5", L"-98765.43", L"1234567.25", L"-0.75", L"100000000",
};

}  // namespace core_testing
