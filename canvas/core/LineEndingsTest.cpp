/*
 * Tests the text of each line ending style and the rewriting of mixed breaks, including styles
 * that do not exist and text that needs no change.
 */
#include "canvas_core/LineEndings.h"

#include <gtest/gtest.h>

using namespace zelcore;

TEST(LineEndings, TextOfEachStyle) {
    EXPECT_EQ(line_ending_text(kLineEndingCrLf), L"\r\n");
    EXPECT_EQ(line_ending_text(kLineEndingCr), L"\r");
    EXPECT_EQ(line_ending_text(kLineEndingLf), L"\n");
    EXPECT_EQ(line_ending_text(5), L"");
    EXPECT_EQ(line_ending_text(-1), L"");
}

TEST(LineEndings, NormalizesEveryBreakToTheStyle) {
    struct Case {
        const wchar_t* text;
        int style;
        const wchar_t* expected;
    };
    // In "a\r\r\nb" the first CR stands alone and the second pairs with the LF, which makes two
    // breaks. LF followed by CR is no pair and also counts as two. Style 5 has no text, so its
    // breaks disappear.
    const Case cases[] = {
        {L"a\r\nb\nc", kLineEndingLf, L"a\nb\nc"},
        {L"a\r\nb\n", kLineEndingLf, L"a\nb\n"},
        {L"a\r\r\nb", kLineEndingLf, L"a\n\nb"},
        {L"a\nb", kLineEndingCrLf, L"a\r\nb"},
        {L"a\rb\n\r\n", kLineEndingCrLf, L"a\r\nb\r\n\r\n"},
        {L"a\r\nb\nc", kLineEndingCr, L"a\rb\rc"},
        {L"\n\r", kLineEndingCrLf, L"\r\n\r\n"},
        {L"a\nb", 5, L"ab"},
        {L"\n\n", 5, L""},
        {L"a\r\nb\r\n", kLineEndingCrLf, L"a\r\nb\r\n"},
        {L"a\nb\n", kLineEndingLf, L"a\nb\n"},
        {L"no breaks", kLineEndingCrLf, L"no breaks"},
        {L"no breaks", 5, L"no breaks"},
        {L"", kLineEndingLf, L""},
    };
    for (const Case& c : cases) {
        // A copy is needed because the function changes its argument.
        std::wstring text = c.text;
        normalize_line_endings(text, c.style);
        EXPECT_EQ(text, c.expected) << "style " << c.style;
    }
}
