// Runs with LC_ALL=de_DE.UTF-8, so the user's decimal separator is "," and the
// thousands separator ".".

#include "LocaleSeparators.h"
#include "canvas_core/NumberText.h"
#include "testing/WindowsNumberText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zelcore;

TEST(NumberTextGerman, FormatsAndReadsInTheUsersSeparators) {
    // The expectations below hold only with these separators, so a wrong locale stops the test
    // here.
    ASSERT_EQ(locale_separators().decimal, L',');
    ASSERT_EQ(locale_separators().thousands, L'.');
    EXPECT_EQ(format_number(1, 2, kFormatGroupThousands, 1234.5), L"1.234,50");
    EXPECT_EQ(parse_number(L"1.234,50", 0), 1234.5);
    EXPECT_EQ(format_number(1, 2, kFormatGroupThousands | kFormatKeepSeparators, 1234.5), L"1,234.50");
    EXPECT_EQ(parse_number(L"1,234.50", kParseDelocalized), 1234.5);
    // 3e9 is beyond the 32-bit range and takes the exponent form, whose point is localized as
    // well.
    EXPECT_EQ(format_number(1, 0, 0u, 3e9), L"3,000000e+09");
    EXPECT_EQ(evaluate_arithmetic(L"1,5*2"), 3);
    // The point groups thousands here, so this is 1000 + 2.5.
    EXPECT_EQ(evaluate_arithmetic(L"1.000+2,5"), 1002.5);
}

TEST(NumberTextGerman, AgreesWithWindowsLocaleDataAndReadsItsOwnText) {
    for (const wchar_t* sample : core_testing::kNumberSamples) {
        const double value = std::wcstod(sample, nullptr);
        const std::wstring grouped = format_number(1, 2, kFormatGroupThousands, value);
        const std::wstring plain = format_number(1, 2, 0u, value);
        EXPECT_EQ(grouped, core_testing::windowsNumberText(L"de-DE", sample, true));
        EXPECT_EQ(plain, core_testing::windowsNumberText(L"de-DE", sample, false));
        // Exact equality after formatting to two decimals works only for values that two decimals
        // can carry, so a new entry in kNumberSamples has to meet that.
        EXPECT_EQ(parse_number(grouped, 0), value);
        EXPECT_EQ(parse_number(plain, 0), value);
    }
}
