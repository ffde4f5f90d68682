#include "qrb/AString.h"

#include "qrb/Utf8Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvo::qrb {
namespace {

TEST(AString, GrowsFromInlineBufferInStepsOfThirtyTwoThenHalfCapacity) {
    AString text;
    EXPECT_EQ(text.Capacity(), 32u);
    for (int i = 0; i < 40; ++i) text.Append(L'x');
    EXPECT_EQ(text.UnitLength(), 40u);
    EXPECT_EQ(text.Capacity(), 64u);
    text.Reserve(100);  // step is half of 64: the smallest multiple of 32 holding 101
    EXPECT_EQ(text.Capacity(), 128u);
    text.Reserve(200);  // step is half of 128
    EXPECT_EQ(text.Capacity(), 256u);
    EXPECT_EQ(std::wstring(text.Data()), std::wstring(40, L'x'));

    text.Compact(true);
    EXPECT_EQ(text.Capacity(), 41u);
    text.Compact(false);
    EXPECT_EQ(text.Capacity(), 64u);
    text.Assign(L"short");
    text.Compact(false);
    EXPECT_EQ(text.Capacity(), 32u);
    EXPECT_EQ(std::wstring(text.Data()), L"short");
}

TEST(AString, CountsSurrogatePairsAsOneCharacter) {
    const wchar_t pair[] = {L'a', 0xD83D, 0xDE00, L'b', 0};
    const AString text(pair);
    EXPECT_EQ(text.UnitLength(), 4u);
    EXPECT_EQ(text.CharLength(), 3u);
    EXPECT_EQ(text.CharAt(0), L'a');
    EXPECT_EQ(text.CharAt(1), 0);  // outside the Basic Multilingual Plane
    EXPECT_EQ(text.CharAt(2), L'b');
    EXPECT_EQ(text.CharAt(3), 0);
    EXPECT_EQ(text.Substring(1, 1).UnitLength(), 2u);
    EXPECT_EQ(text.Find(0xDE00), -1);  // never inside a pair
    EXPECT_EQ(text.Find(L'b'), 2);
    const wchar_t setPair[] = {0xD83D, 0xDE00, 0};
    EXPECT_EQ(text.FindFirstOf(AString(setPair)), 1);
    const wchar_t loneHigh[] = {0xD83D, 0};
    EXPECT_EQ(text.FindFirstOf(AString(loneHigh)), -1);
    const wchar_t trailingHigh[] = {L'a', 0xD800, 0};
    EXPECT_EQ(AString(trailingHigh).CharLength(), 1u);

    // Built unit by unit the pair still counts once, so the two strings are equal.
    AString appended;
    for (const wchar_t* unit = pair; *unit; ++unit) appended.Append(*unit);
    EXPECT_EQ(appended, text);
}

// An append counts only the units it adds; split anywhere, the pieces
// appended count as the whole text, lone and paired surrogates alike.
TEST(AString, AppendedPiecesCountAsTheWholeText) {
    const std::wstring texts[] = {
        {L'a', 0xD83D, 0xDE00, L'b'},    // a pair
        {0xD800, 0xD800, 0xD800},        // the first two pair; the last waits for its own
        {L'x', 0xD800},                  // a trailing high surrogate, no character yet
        {0xDC00, 0xD800, L'.', 0xDC00},  // a lone low one first; a high one takes the dot
        {0xD800, 0xD800, L'y', 0xD800, 0xDC00, 0xD800},
    };
    for (const std::wstring& whole : texts) {
        const AString expected(whole.c_str());
        for (std::size_t split = 0; split <= whole.size(); ++split) {
            AString halves(whole.substr(0, split).c_str());
            halves.Append(whole.substr(split).c_str());
            EXPECT_EQ(halves.CharLength(), expected.CharLength()) << split;
            EXPECT_EQ(halves, expected) << split;
        }
        AString units;
        for (const wchar_t unit : whole) units.Append(unit);
        EXPECT_EQ(units.CharLength(), expected.CharLength());
        // Counted again from scratch by an edit that is no append.
        AString inserted(whole.substr(1).c_str());
        inserted.Insert(0, AString(whole.substr(0, 1).c_str()));
        EXPECT_EQ(inserted.CharLength(), expected.CharLength());
    }
    EXPECT_EQ(AString(texts[2].c_str()).CharLength(), 1u);
    EXPECT_EQ(AString(texts[1].c_str()).CharLength(), 1u);
}

TEST(AString, FindsTheLastOccurrenceOfAUnitOfItsOwn) {
    EXPECT_EQ(AString(L"a.b.c").FindLast(L'.'), 3);
    EXPECT_EQ(AString(L"abc").FindLast(L'.'), -1);
    EXPECT_EQ(AString(L"").FindLast(L'.'), -1);
    EXPECT_EQ(AString(L"a.b").FindLast(0), -1);
    const wchar_t pairs[] = {L'.', 0xD83D, 0xDE00, L'x', 0xD800, L'.', 0};
    // The dot after a high surrogate is the second half of its character.
    EXPECT_EQ(AString(pairs).FindLast(L'.'), 0);
    EXPECT_EQ(AString(pairs).FindLast(0xDE00), -1);
}

TEST(AString, EditsClipAndRefuseOutOfRangePositions) {
    AString text(L"hello");
    EXPECT_EQ(std::wstring(text.Substring(3, 10).Data()), L"lo");
    EXPECT_TRUE(text.Substring(5, 1).IsEmpty());
    EXPECT_EQ(text.Find(L'l', 3), 3);
    EXPECT_EQ(text.Find(L'l', 6), -1);
    EXPECT_EQ(text.Find(0), -1);
    EXPECT_EQ(text.FindFirstOf(AString(), 2), 2);
    EXPECT_EQ(text.FindFirstOf(AString("xo"), 0), 4);
    EXPECT_EQ(text.FindFirstOf(AString("x"), 9), -1);

    text.Insert(5, AString("!"));
    text.Insert(0, AString(">> "), 1);
    text.Insert(99, AString("lost"));
    EXPECT_EQ(std::wstring(text.Data()), L">hello!");
    text.Append(text);
    EXPECT_EQ(std::wstring(text.Data()), L">hello!>hello!");
    text.Append(AString("abc"), 2);
    text.Append(L'\0');
    EXPECT_EQ(std::wstring(text.Data()), L">hello!>hello!ab");
    text.Assign(text, 3);
    EXPECT_EQ(std::wstring(text.Data()), L">he");
    EXPECT_NE(text, AString(">hE"));
    EXPECT_EQ(AString("\xE9").Data()[0], 0xE9);  // bytes are Latin-1 units
}

TEST(AString, ConvertsToAndFromUtf8AtEveryLengthBoundary) {
    const struct {
        std::wstring units;
        std::string utf8;
    } cases[] = {
        {L"A", "A"},
        {std::wstring(1, 0x7F), "\x7F"},
        {std::wstring(1, 0x80), "\xC2\x80"},
        {std::wstring(1, 0x7FF), "\xDF\xBF"},
        {std::wstring(1, 0x800), "\xE0\xA0\x80"},
        {std::wstring(1, 0xFFFF), "\xEF\xBF\xBF"},
        {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80"},
        {std::wstring{wchar_t(0xDBFF), wchar_t(0xDFFF)}, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::string encoded = "stale";
        AStringToUtf8(AString(c.units.c_str()), encoded);
        EXPECT_EQ(encoded, c.utf8);
        AString decoded;
        Utf8ToAString(c.utf8.data(), c.utf8.size(), decoded);
        EXPECT_EQ(std::wstring(decoded.Data()), c.units);
    }
    // A lone surrogate travels as three bytes.
    std::string encoded;
    AStringToUtf8(AString(std::wstring(1, 0xDC00).c_str()), encoded);
    EXPECT_EQ(encoded, "\xED\xB0\x80");
    // A NUL unit is dropped, and a cut-off sequence is marked, not lost.
    AString decoded;
    Utf8ToAString("a\0b\xE2\x82", 5, decoded);
    EXPECT_EQ(std::wstring(decoded.Data()), std::wstring(L"ab\xFFFD\xFFFD"));
}

}  // namespace
}  // namespace tolvo::qrb
