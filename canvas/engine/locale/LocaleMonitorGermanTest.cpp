// Runs with LC_ALL=de_DE.UTF-8, under which the prefix's user locale is
// German, Germany.

#include "canvas_locale/LocaleMonitor.h"
#include "canvas_locale/NumberFormatterT.h"
#include "testing/LocaleText.h"
#include "testing/NumberCases.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>

using namespace tolvo;
using namespace tolvo::testing;

namespace {

TEST(LocaleMonitorGerman, ReportsTheUsersWindowsLocale) {
    // Stops the test at once when the environment did not give a German user locale.
    ASSERT_EQ(::GetUserDefaultLCID(), 0x0407u);
    std::string seen;
    // monitor_locale calls back before it returns, so seen is filled without waiting for the
    // timer. The connection is declared after seen and ends before it.
    boost::signals2::scoped_connection connection(monitor_locale(
        [&](const dictionary_t& locale) { seen = localeText(locale, key_locale_identifier); }));
    EXPECT_EQ(seen, "German_Germany");
    EXPECT_EQ(localeText(current_locale(), key_locale_decimal_point), ",");
    EXPECT_EQ(localeText(current_locale(), key_locale_thousands_separator), ".");
}

// Uses the process's own locale, not a dictionary passed in.
TEST(NumberFormatterGerman, FormatsInTheCommaLocale) {
    number_formatter_t follows;
    for (const NumberCase& c : kCommaCases)
        EXPECT_EQ(formatter_format_number(any_regular_t(c.value), c.format), c.text) << c.format;
}

}  // namespace
