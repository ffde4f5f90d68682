// The locale monitor over the real Windows locale data of the prefix (the user
// locale is English, United States), the number texts it leads to, and a
// change of the user's locale while monitors are connected.

#include "canvas_locale/LocaleMonitor.h"

#include "LocaleSource.h"
#include "NumberText.h"
#include "canvas_locale/NumberFormatterT.h"
#include "testing/LocaleText.h"
#include "testing/NumberCases.h"
#include "testing/PumpMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tolvo;
using namespace tolvo::testing;

namespace {

LCID& testUserLocale() {
    static LCID user = 0x0409;
    return user;
}
// Every refresh reads the user's locale once: the reads count the monitor's
// expiries.
int& userLocaleReads() {
    static int reads = 0;
    return reads;
}
LCID WINAPI testUserLocaleSource() {
    ++userLocaleReads();
    return testUserLocale();
}

// The user's locale as the test says, for as long as it lives.
struct ReplacedUserLocale {
    ReplacedUserLocale() { user_locale_source() = testUserLocaleSource; }
    ~ReplacedUserLocale() { user_locale_source() = ::GetUserDefaultLCID; }
};

dictionary_t localeOf(const char* identifier, const char* decimal, const char* thousands) {
    dictionary_t locale;
    locale.insert(key_locale_identifier, any_regular_t(identifier));
    locale.insert(key_locale_decimal_point, any_regular_t(decimal));
    locale.insert(key_locale_thousands_separator, any_regular_t(thousands));
    return locale;
}

TEST(LocaleMonitor, ReportsTheUsersWindowsLocale) {
    const dictionary_t& locale = current_locale();
    EXPECT_EQ(locale.size(), 3u);
    EXPECT_EQ(localeText(locale, key_locale_identifier), "English_United States");
    EXPECT_EQ(localeText(locale, key_locale_decimal_point), ".");
    EXPECT_EQ(localeText(locale, key_locale_thousands_separator), ",");
}

TEST(LocaleMonitor, CallsANewMonitorAtOnceAndStopsWhenDisconnected) {
    std::vector<std::string> seen;
    boost::signals2::connection connection = monitor_locale(
        [&](const dictionary_t& locale) { seen.push_back(localeText(locale, key_locale_identifier)); });
    EXPECT_EQ(seen, std::vector<std::string>{"English_United States"});
    EXPECT_TRUE(connection.connected());
    connection.disconnect();
    EXPECT_FALSE(connection.connected());
}

// The user's locale switches to German while two monitors and a number
// formatter are connected: at the monitor's next expiry each is told once;
// while it stays the same, none is.
TEST(LocaleMonitor, FollowsAChangeOfTheUsersLocale) {
    testUserLocale() = 0x0409;
    auto replaced = std::make_unique<ReplacedUserLocale>();
    int first = 0, second = 0;
    std::string lastSeen;
    boost::signals2::scoped_connection a(monitor_locale([&](const dictionary_t& locale) {
        ++first;
        lastSeen = localeText(locale, key_locale_identifier);
    }));
    boost::signals2::scoped_connection b(monitor_locale([&](const dictionary_t&) { ++second; }));
    number_formatter_t formatter("0,00");
    ASSERT_EQ(first, 1);

    pumpMessagesFor(2200);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Told at the first expiry after the switch, however late a busy machine
    // delivers it: the expiries are counted, not the time they took.
    userLocaleReads() = 0;
    testUserLocale() = 0x0407;
    EXPECT_TRUE(pumpMessagesUntil([&] { return first == 2 && second == 2; }, 10000));
    EXPECT_EQ(userLocaleReads(), 1);
    EXPECT_EQ(lastSeen, "German_Germany");
    EXPECT_EQ(localeText(current_locale(), key_locale_decimal_point), ",");
    EXPECT_EQ(formatter.format(any_regular_t(1234.25)), "1234,25");
    pumpMessagesFor(2200);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);

    // Back to the prefix's own locale, for the other tests of this process.
    replaced.reset();
    EXPECT_TRUE(pumpMessagesUntil([&] { return first == 3; }, 10000));
    EXPECT_EQ(lastSeen, "English_United States");
    EXPECT_EQ(formatter.format(any_regular_t(1234.25)), "1234");
}

// A locale Windows cannot describe fails the refresh: the timer keeps the
// dictionary and the monitors hear nothing until a good locale comes back.
TEST(LocaleMonitor, AFailedRefreshKeepsThePreviousLocale) {
    int calls = 0;
    boost::signals2::scoped_connection a(monitor_locale([&](const dictionary_t&) { ++calls; }));
    number_formatter_t formatter("0.00");
    const std::string before = localeText(current_locale(), key_locale_identifier);
    testUserLocale() = 0x7ffe0000;
    ReplacedUserLocale replaced;
    try {
        refresh_locale();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "GetLocaleInfoA");
    }
    pumpMessagesFor(2200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(localeText(current_locale(), key_locale_identifier), before);
    EXPECT_EQ(formatter.format(any_regular_t(1234.5)), "1234.50");
}

TEST(NumberFormatter, FormatsInThePointLocale) {
    number_formatter_t follows;
    for (const NumberCase& c : kPointCases)
        EXPECT_EQ(formatter_format_number(any_regular_t(c.value), c.format), c.text) << c.format;
}

// The locale is taken from the dictionary given, so both separators' cases run
// here too.
TEST(NumberFormatter, FormatsWithTheSeparatorsOfAnyDictionary) {
    const dictionary_t german = localeOf("German_Germany", ",", ".");
    for (const NumberCase& c : kCommaCases)
        EXPECT_EQ(format_number_text(any_regular_t(c.value), c.format, german, number_locale_of(german)),
                  c.text)
            << c.format;
    // An empty decimal point is found at the start of the format.
    const dictionary_t noPoint = localeOf("English_United States", "", ",");
    EXPECT_EQ(format_number_text(any_regular_t(3.14159), "0.00", noPoint, number_locale_of(noPoint)),
              "3.142");
    EXPECT_EQ(format_number_text(any_regular_t(3.14159), "", noPoint, number_locale_of(noPoint)), "3");
    // No separators at all: the classic ones, nothing taken out.
    const dictionary_t none;
    EXPECT_EQ(format_number_text(any_regular_t(1234.5), "0.0", none, std::locale::classic()), "1234.50");
}

TEST(NumberFormatter, ValuesThatAreNoNumberGiveTheErrorText) {
    number_formatter_t follows("0.00");
    for (const any_regular_t& value :
         {any_regular_t("3.14"), any_regular_t(true), any_regular_t(name_t("pi")), any_regular_t(),
          any_regular_t(dictionary_t())})
        EXPECT_EQ(follows.format(value), "formatter_format_number error");
}

}  // namespace
