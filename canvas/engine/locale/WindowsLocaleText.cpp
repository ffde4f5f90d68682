/*
 * Locale items are read from Windows as texts, and its digit grouping is translated into the byte
 * string that std::numpunct expects.
 */
#include "WindowsLocaleText.h"

#include <climits>
#include <stdexcept>
#include <vector>

namespace tolvo {
inline namespace version_1 {

std::string windows_locale_text(LCID locale, LCTYPE item) {
    const int length = ::GetLocaleInfoA(locale, item, nullptr, 0);
    if (length <= 0) throw std::runtime_error("GetLocaleInfoA");
    // The length Windows reports includes the terminating null, at which the string returned below
    // stops.
    std::vector<char> text(static_cast<std::size_t>(length));
    if (::GetLocaleInfoA(locale, item, text.data(), length) <= 0) throw std::runtime_error("GetLocaleInfoA");
    return std::string(text.data());
}

std::string numpunct_grouping(const std::string& windows_grouping) {
    std::vector<int> sizes;
    int size = 0;
    for (char c : windows_grouping) {
        if (c == ';') {
            sizes.push_back(size);
            size = 0;
            continue;
        }
        if (c >= '0' && c <= '9') size = size * 10 + (c - '0');
        // Capping after each digit keeps the value in a char and the next multiplication from
        // overflowing.
        if (size > CHAR_MAX) size = CHAR_MAX;
    }
    sizes.push_back(size);
    const bool repeats = sizes.size() > 1 && sizes.back() == 0;
    if (repeats) sizes.pop_back();
    std::string grouping;
    for (int s : sizes) {
        if (s == 0) break;
        grouping += static_cast<char>(s);
    }
    // numpunct repeats its last group by itself, and CHAR_MAX stops that: "3" gives 3, CHAR_MAX,
    // while "3;0" gives 3 alone.
    if (!grouping.empty() && !repeats) grouping += static_cast<char>(CHAR_MAX);
    return grouping;
}

}  // namespace version_1
}  // namespace tolvo
