/*
 * Locale texts are checked against Windows itself with fixed locale identifiers, so the user's own
 * choice of locale does not decide the outcome. The translation of groupings is checked on texts
 * alone, without a call to Windows.
 */
#include "WindowsLocaleText.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

using namespace tolvo;

namespace {

TEST(WindowsLocaleText, ReadsNamesAndSeparatorsOfAnyLocale) {
    struct Case {
        LCID locale;
        const char *language, *country, *decimal, *thousands;
    };
    const Case cases[] = {
        {0x0409, "English", "United States", ".", ","},
        {0x0407, "German", "Germany", ",", "."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windows_locale_text(c.locale, LOCALE_SENGLANGUAGE), c.language);
        EXPECT_EQ(windows_locale_text(c.locale, LOCALE_SENGCOUNTRY), c.country);
        EXPECT_EQ(windows_locale_text(c.locale, LOCALE_SDECIMAL), c.decimal);
        EXPECT_EQ(windows_locale_text(c.locale, LOCALE_STHOUSAND), c.thousands);
        EXPECT_EQ(numpunct_grouping(windows_locale_text(c.locale, LOCALE_SGROUPING)), "\3");
    }
    try {
        // Windows has no such item, so the first call, which asks for the length, already fails.
        windows_locale_text(0x0409, 0x7fffffff);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "GetLocaleInfoA");
    }
}

TEST(WindowsLocaleText, GroupingRepeatsOnlyWhereWindowsEndsWithZero) {
    // Three digits are grouped once and the rest stay together: 1234567 would read 1234,567.
    const std::string once = std::string("\3") + char(CHAR_MAX);
    const std::pair<const char*, std::string> cases[] = {
        {"3;0", "\3"}, {"3;2;0", "\3\2"}, {"3", once}, {"3;2", std::string("\3\2") + char(CHAR_MAX)},
        {"0;0", ""},   {"0", ""},         {"", ""},
    };
    // The Windows text is printed on failure, to tell which case broke.
    for (const auto& [windows, grouping] : cases) EXPECT_EQ(numpunct_grouping(windows), grouping) << windows;
}

}  // namespace
