/*
 * Checks number formatting and parsing under "." and "," separators. Tables pin the edge cases,
 * and samples shared with the Windows helper compare the formatter with the system's own output. A
 * further test walks the full-width folding that parse_number uses. The static assertions at the
 * end check at compile time which argument orders format_number accepts.
 */
#include "canvas_core/NumberText.h"

#include "FullWidth.h"
#include "LocaleSeparators.h"
#include "testing/WindowsNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace zelcore;

// These cases read the user locale's separators as "." and ",".
TEST(NumberFormat, EdgeCasesOfTheFormatter) {
    // The separators are cached for the process, so the locale must be right before the first use;
    // these assertions stop the test otherwise.
    ASSERT_EQ(locale_separators().decimal, L'.');
    ASSERT_EQ(locale_separators().thousands, L',');
    struct Case {
        int minimumDigits, precision;
        unsigned flags;
        double value;
        const wchar_t* expected;
    };
    // Precision 0 rounds halves away from zero, so 2.5 gives 3, while other precisions leave
    // rounding to printf: 4.25 is exact in binary and its tie goes to the even digit, 4.2. The
    // last two rows sit on both sides of the 32-bit limit, since 2147483647.5 rounds up to
    // 2147483648.
    const Case cases[] = {
        {1, 2, 0, 3.14159, L"3.14"},
        {1, 0, 0, 2.5, L"3"},
        {1, 0, 0, -2.5, L"-3"},
        {4, 0, 0, 42.0, L"0042"},
        {4, 0, kFormatPadWithSpaces, 42.0, L"  42"},
        {1, 0, kFormatGroupThousands, 1234567.0, L"1,234,567"},
        {1, 0, kFormatGroupThousands, 123456.0, L"123,456"},
        {1, 0, kFormatGroupThousands, 999.0, L"999"},
        {1, 3, kFormatTrimZeros, 2.5, L"2.5"},
        {1, 3, kFormatTrimZeros, 2.0, L"2"},
        {1, 3, kFormatTrimZeros | kFormatGroupThousands, -1000.0, L"-1,000"},
        {1, 0, kFormatPlusSign, 5.0, L"+5"},
        {1, 0, kFormatSpaceSign, 5.0, L" 5"},
        {1, 0, kFormatPlusSign | kFormatSpaceSign, 5.0, L"+5"},
        {1, 0, kFormatPlusSign, -5.0, L"-5"},
        {1, 1, kFormatPlusSign, -0.0, L"+0.0"},
        {3, 1, 0, -4.25, L"-004.2"},
        // the C library's "%e" form for texts that do not fit
        {1, 0, 0, 3e9, L"3.000000e+09"},
        {1, 0, 0, -3e9, L"-3.000000e+09"},
        {1, 0, kFormatTrimZeros, 3e9, L"3.000000e+09"},
        {1, 2, 0, 1e21, L"1.000000e+21"},
        {1, 0, 0, 2147483647.0, L"2147483647"},
        {1, 0, 0, 2147483647.5, L"2.147484e+09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format_number(c.minimumDigits, c.precision, c.flags, c.value), c.expected)
            << c.minimumDigits << " " << c.precision << " " << c.flags << " " << c.value;
    // The double nearest to 1.005 lies slightly below it, so this compares with the general call
    // instead of a text that suggests exact decimals.
    EXPECT_EQ(format_number_2(1.005), format_number(1, 2, 0u, 1.005));
    EXPECT_EQ(format_number_2(7), L"7.00");
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(integer_to_utf16(-2147483647 - 1), L"-2147483648");
    EXPECT_EQ(integer_to_utf16(42), L"42");
}

TEST(NumberFormat, AgreesWithWindowsLocaleDataOfTheUser) {
    for (const wchar_t* sample : core_testing::kNumberSamples) {
        const double value = std::wcstod(sample, nullptr);
        // The helper is asked for en-US by name while format_number follows the user's locale, so
        // the two match only when the user's separators are those of en-US.
        EXPECT_EQ(format_number(1, 2, kFormatGroupThousands, value),
                  core_testing::windowsNumberText(L"en-US", sample, true));
        EXPECT_EQ(format_number(1, 2, 0u, value), core_testing::windowsNumberText(L"en-US", sample, false));
    }
}

TEST(NumberParse, ReadsLocalizedAndFullWidthText) {
    struct Case {
        const wchar_t* text;
        unsigned flags;
        double expected;
    };
    // Reading stops at the first character that cannot continue the number, so "12abc" gives 12.
    // Text without a number and text that overflows both give 0. In the row with U+3002, the
    // ideographic full stop serves as the decimal point.
    const Case cases[] = {
        {L"\uFF11\uFF12", 0, 12},
        {L"", 0, 0},
        {L"12abc", 0, 12},
        {L"  -3.5", 0, -3.5},
        {L"1,234,567.25", 0, 1234567.25},
        {L"1,234.5", kParseDelocalized, 1234.5},
        {L"\uFF11\u3002\uFF15", 0, 1.5},
        {L"2e3", 0, 2000},
        {L"abc", 0, 0},
        {L"-", 0, 0},
        {L"1e999", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_number(c.text, c.flags), c.expected) << testing::PrintToString(c.text);
}

TEST(NumberParse, FullWidthNormalisation) {
    std::wstring everyUnit;
    // U+FF01 to U+FF1F lie 0xFEE0 above "!" to "?", in the same order, so both strings can be
    // built by counting.
    for (wchar_t unit = 0xFF01; unit <= 0xFF1F; ++unit) everyUnit += unit;
    std::wstring ascii;
    for (wchar_t unit = 0x21; unit <= 0x3F; ++unit) ascii += unit;
    EXPECT_EQ(normalize_full_width(everyUnit), ascii);
    // U+FF20 and U+FF00 are the neighbours just outside that range and must stay unchanged, as
    // must plain ASCII.
    EXPECT_EQ(normalize_full_width(L"\u3001\u3002\uFF20\uFF00a"), L",.\uFF20\uFF00a");
}

// The value goes last; any order that puts a floating-point value elsewhere, or an
// integer last, must not compile.
template <typename... Args>
concept FormatCallCompiles = requires(Args... args) {
    // The call is only checked for validity and never runs.
    format_number(args...);
};
static_assert(FormatCallCompiles<int, int, unsigned, double>);
static_assert(FormatCallCompiles<int, int, int, double>);
static_assert(!FormatCallCompiles<double, int, int, unsigned>);
static_assert(!FormatCallCompiles<int, int, double, unsigned>);
// Implicit conversion alone would accept an int as the double, so the declaration itself has to
// refuse this call.
static_assert(!FormatCallCompiles<int, int, unsigned, int>);
