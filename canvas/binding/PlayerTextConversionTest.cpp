/*
 * Checks both conversions against tables: well-formed texts must convert to each other in either
 * direction, and ill-formed ones must fail with the exact message. The messages tell which check
 * refused the text, so the order of the checks in the converter matters to these cases.
 */
#include "PlayerTextConversion.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace tolvo::tamsel_canvas::sparvel_external_interface;

namespace {

// Returns the message of the std::runtime_error, or "no failure", which matches no expected
// message. An exception of another type passes through and fails the test.
template <typename Convert>
std::string failureOf(Convert&& convert) {
    try {
        convert();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no failure";
}

}  // namespace

TEST(PlayerTextConversion, ConvertsWellFormedTextBothWays) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    // The characters sit at the edges of the encoded lengths: U+07FF is the last of two bytes,
    // U+0800 the first of three, U+FFFF the last of three and U+10000 the first of four. The zero
    // character is built by count, because a literal converted to a string would end at it.
    const Case cases[] = {
        {u"", ""},
        {u"<invoke name=\"f\"/>", "<invoke name=\"f\"/>"},
        {std::u16string(1, u'\0'), std::string(1, '\0')},
        {u"\u00E9\u07FF\u0800\uFFFD\uFFFF", "\xC3\xA9\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD\xEF\xBF\xBF"},
        {u"\U0001F600\U00010000\U0010FFFF", "\xF0\x9F\x98\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_from_utf16(c.utf16), c.utf8) << c.utf8;
        EXPECT_EQ(utf16_from_utf8(c.utf8), c.utf16) << c.utf8;
    }
}

TEST(PlayerTextConversion, RefusesIllFormedUtf16) {
    struct Case {
        std::u16string text;
        const char* error;
    };
    // The literal before "a" is split because a hex escape would take the a as another digit. In
    // DBFF DBFF DC00 the first unit fails, although the second has its partner; in the last case
    // the pair is consumed and DFFF then stands alone.
    const Case cases[] = {
        {u"a\xD800", "unicode: utf16 high surrogate found without low surrogate"},
        {u"\xD800"
         u"a",
         "unicode: utf16 high surrogate found without low surrogate"},
        {u"\xDBFF\xDBFF\xDC00", "unicode: utf16 high surrogate found without low surrogate"},
        {u"\xDC00", "unicode: utf16 low surrogate found without high surrogate"},
        {u"\xD800\xDC00\xDFFF", "unicode: utf16 low surrogate found without high surrogate"},
    };
    for (const Case& c : cases) EXPECT_EQ(failureOf([&] { (void)utf8_from_utf16(c.text); }), c.error);
}

TEST(PlayerTextConversion, RefusesIllFormedUtf8) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Messages repeat where two checks share them. C0 and C1 are overlong by their lead byte,
    // while F0 8F BF BF is decoded first, to 0xFFFF, and found below 0x10000. F5 likewise fails on
    // its lead, but F4 90 80 80 only on its value. ED A0 80 and ED BF BF decode to D800 and DFFF,
    // the two ends of the surrogate range.
    const Case cases[] = {
        {"\x80", "unicode: ill-defined utf8 (< 192)"},
        {"a\xBF", "unicode: ill-defined utf8 (< 192)"},
        {"\xFE", "unicode: ill-defined utf8 (>= 254)"},
        {"\xFF", "unicode: ill-defined utf8 (>= 254)"},
        {"\xC3", "unicode: utf32 conversion ran out of input"},
        {"\xF0\x9F\x98", "unicode: utf32 conversion ran out of input"},
        {"\xC3"
         "a",
         "unicode: ill-defined utf8 (continuation byte expected)"},
        {"\xE0\xA0\xC0", "unicode: ill-defined utf8 (continuation byte expected)"},
        {"\xC0\x80", "unicode: ill-defined utf8 (overlong form)"},
        {"\xC1\xBF", "unicode: ill-defined utf8 (overlong form)"},
        {"\xE0\x9F\xBF", "unicode: ill-defined utf8 (overlong form)"},
        {"\xF0\x8F\xBF\xBF", "unicode: ill-defined utf8 (overlong form)"},
        {"\xF4\x90\x80\x80", "unicode: ill-defined utf8 (above U+10FFFF)"},
        {"\xF5\x80\x80\x80", "unicode: ill-defined utf8 (above U+10FFFF)"},
        {"\xF8\x88\x80\x80\x80", "unicode: ill-defined utf8 (five- or six-byte form)"},
        {"\xFC\x84\x80\x80\x80\x80", "unicode: ill-defined utf8 (five- or six-byte form)"},
        {"\xED\xA0\x80", "unicode: ill-defined utf8 (encoded surrogate)"},
        {"\xED\xBF\xBF", "unicode: ill-defined utf8 (encoded surrogate)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf([&] { (void)utf16_from_utf8(c.text); }), c.error) << c.error;
}
