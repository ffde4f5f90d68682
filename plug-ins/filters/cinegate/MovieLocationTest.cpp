/*
 * Checks the MPEG test and the code page conversion with literal locations, and with built ones of
 * over 32000 characters. One string runs through the whole conversion test, so the first refusals
 * can be seen to leave it alone.
 */
#include "MovieLocation.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace {

using cinegate::isMpegLocation;

TEST(MovieLocation, MpegKindsAreFoundByTheTextAfterTheLastDotInAnyCase) {
    const struct {
        const wchar_t* location;
        bool mpeg;
    } cases[] = {
        {L"C:\\movies\\clip.mpg", true},
        {L"clip.MpEg", true},
        {L"x.m1v", true},
        {L"x.M1V", true},
        {L"http://h/a.mov?b.mpa", true},
        {L"clip.mov", false},
        {L"clip", false},
        {L"clip.", false},
        {L"", false},
        {L"dir.mpg\\clip", false},
        {L"clip.mpeg2", false},
        {L"clip.mp", false},
        {L"a.m15", true},
        {L"a.M1A", true},
        {L"a.m64", true},
        {L"a.mp2", true},
        {L"a.mpm", true},
        {L"a.mpv", true},
        {L"a.m1s", true},
        {L"a.m75", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isMpegLocation(c.location), c.mpeg) << c.location;
    EXPECT_EQ(cinegate::upperExtensionOf(L"a.b.MoV"), L"MOV");
    // Far beyond MAX_PATH, so a fixed-size buffer for the location would show.
    EXPECT_FALSE(isMpegLocation(std::wstring(32000, L'x') + L".mov"));
    EXPECT_TRUE(isMpegLocation(std::wstring(32000, L'x') + L".mpg"));
}

TEST(MovieLocation, TextsTheCodePageCannotHoldExactlyAreRefused) {
    std::string text = "unchanged";
    // Characters a best-fit conversion would turn into plain letters, and one with no form at all.
    for (const wchar_t* location : {L"C:\\movies\\\u0100bc.mov", L"C:\\\u2215x.mov", L"\u4E00.mov"}) {
        EXPECT_FALSE(cinegate::toCodePageText(location, text)) << location;
        EXPECT_EQ(text, "unchanged");
    }
    // The length is given because a view made from the bare literal would end at the zero and hold
    // only the first letter, which converts.
    EXPECT_FALSE(cinegate::toCodePageText(std::wstring_view(L"a\0b", 3), text));

    ASSERT_TRUE(cinegate::toCodePageText(L"C:\\movies\\a b.mov", text));
    EXPECT_EQ(text, "C:\\movies\\a b.mov");
    // The byte for this letter depends on the system's code page, so it is compared only under
    // 1252, where it is 0xE9.
    if (GetACP() == 1252) {
        ASSERT_TRUE(cinegate::toCodePageText(L"caf\u00E9.mov", text));
        EXPECT_EQ(text, "caf\xE9.mov");
    }
    ASSERT_TRUE(cinegate::toCodePageText(std::wstring(32000, L'x'), text));
    EXPECT_EQ(text.size(), 32000u);
}

}  // namespace
