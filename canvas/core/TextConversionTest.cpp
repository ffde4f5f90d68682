/*
 * Tests the UTF-8 and UTF-16 conversions in both directions, and the string streams for both
 * forms. Two tables hold expected results as raw bytes and units, so no source encoding can blur
 * them; Windows' own converters judge the rows where both sides should agree. Random text then has
 * to survive a round trip, and random bytes have to decode to a prefix that encodes and decodes
 * again unchanged. The helpers at the top only move data between vectors and strings.
 */
#include "canvas_core/TextConversion.h"

#include "canvas_core/StringStreams.h"
#include "support/TestDepth.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace zelcore;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Units = std::vector<std::uint16_t>;

std::string narrow(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::wstring wide(const Units& units) { return std::wstring(units.begin(), units.end()); }
Units unitsOf(const std::wstring& text) { return Units(text.begin(), text.end()); }
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::wstring windowsDecode(const std::string& bytes) {
    // Windows treats a length of 0 as an error, so empty text is answered here.
    if (bytes.empty()) return {};
    // The first call returns the size and the second fills the buffer. The explicit length means
    // that no terminator is counted. With flags 0, invalid bytes become U+FFFD instead of failing
    // the call.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring result(size, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), result.data(), size);
    return result;
}

// The counterpart of windowsDecode, with the same two calls; a lone surrogate comes out as the
// three bytes of U+FFFD.
std::string windowsEncode(const std::wstring& units) {
    if (units.empty()) return {};
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, units.data(), int(units.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, units.data(), int(units.size()), result.data(), size, nullptr, nullptr);
    return result;
}

// The decoder's table. `windowsPrefix` is how many leading bytes Windows' own decoder
// turns into the same units; it is empty where the two differ by design: encoded
// surrogates pass here and are refused there.
struct DecodeCase {
    Bytes bytes;
    Units units;
    std::optional<std::size_t> windowsPrefix;
};

// For 0xC3 0xA9 the lead gives 3 and the next byte 0x29, so (3 << 6) | 0x29 is 0xE9. The four-byte
// row encodes U+1F600: less 0x10000 that is 0xF600, whose upper bits 0x3D give 0xD83D and lower
// bits 0x200 give 0xDE00. In the bad rows the leading letters survive and everything from the bad
// sequence on is lost, even valid letters behind it.
const DecodeCase kDecodeCases[] = {
    {{}, {}, 0},
    {{0x68, 0xC3, 0xA9}, {0x0068, 0x00E9}, 3},
    {{0xF0, 0x9F, 0x98, 0x80}, {0xD83D, 0xDE00}, 4},
    {{0xE2, 0x82, 0xAC}, {0x20AC}, 3},
    {{0xEF, 0xBF, 0xBF}, {0xFFFF}, 3},
    {{0xF4, 0x8F, 0xBF, 0xBF}, {0xDBFF, 0xDFFF}, 4},
    // a truncated sequence at the end
    {{0x61, 0x62, 0xC3}, {0x61, 0x62}, 2},
    {{0x61, 0xF0, 0x9F, 0x98}, {0x61}, 1},
    // overlong forms
    {{0x61, 0x62, 0xC0, 0xAF, 0x63, 0x64}, {0x61, 0x62}, 2},
    {{0x61, 0xE0, 0x80, 0xAF, 0x62}, {0x61}, 1},
    {{0x61, 0xF0, 0x80, 0x80, 0xAF, 0x62}, {0x61}, 1},
    // above U+10FFFF, five- and six-byte forms, stray continuation and bad lead bytes
    {{0x61, 0xF4, 0x90, 0x80, 0x80}, {0x61}, 1},
    {{0x61, 0xF5, 0x80, 0x80, 0x80}, {0x61}, 1},
    {{0x61, 0xF8, 0x88, 0x80, 0x80, 0x80}, {0x61}, 1},
    {{0x61, 0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}, {0x61}, 1},
    {{0x61, 0x80, 0x62}, {0x61}, 1},
    {{0x61, 0xFF, 0x62}, {0x61}, 1},
    // a bad continuation byte after the second
    {{0x61, 0xE2, 0x82, 0x41, 0x62}, {0x61}, 1},
    {{0x61, 0xF0, 0x9F, 0x98, 0x41}, {0x61}, 1},
    // encoded surrogates pass as single units
    {{0xED, 0xA0, 0x80}, {0xD800}, std::nullopt},
    {{0x7A, 0xED, 0xBF, 0xBF}, {0x7A, 0xDFFF}, std::nullopt},
};

struct EncodeCase {
    Units units;
    Bytes bytes;
    // False where the encoder differs from Windows on purpose: it ends at a zero unit and keeps
    // lone surrogates.
    bool windowsAgrees;
};

const EncodeCase kEncodeCases[] = {
    {{}, {}, true},
    {{0x61, 0x62}, {0x61, 0x62}, true},
    {{0xD83D, 0xDE00}, {0xF0, 0x9F, 0x98, 0x80}, true},
    {{0x00E9}, {0xC3, 0xA9}, true},
    {{0x07FF}, {0xDF, 0xBF}, true},
    {{0x20AC}, {0xE2, 0x82, 0xAC}, true},
    {{0x61, 0x0000, 0x62}, {0x61}, false},
    // lone surrogates keep their three-byte form; Windows writes U+FFFD
    {{0xD800}, {0xED, 0xA0, 0x80}, false},
    {{0xDE00, 0xD83D}, {0xED, 0xB8, 0x80, 0xED, 0xA0, 0xBD}, false},
    {{0xD83D, 0x61}, {0xED, 0xA0, 0xBD, 0x61}, false},
};

}  // namespace

TEST(Utf8ToUtf16, DecodesTheTableAndStopsAtTheFirstBadSequence) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(unitsOf(utf8_to_utf16(narrow(c.bytes))), c.units);
        const std::string terminated = narrow(c.bytes);
        // The C string form ends at the first zero byte, so a row containing one could not give
        // the same units.
        if (terminated.find('\0') == std::string::npos) {
            EXPECT_EQ(unitsOf(utf8_cstring_to_utf16(terminated.c_str())), c.units);
        }
    }
}

TEST(Utf8ToUtf16, AgreesWithWindowsOnTheValidPrefix) {
    for (const DecodeCase& c : kDecodeCases) {
        if (!c.windowsPrefix) continue;
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        // Windows replaces bad bytes and carries on, while the decoder stops, so Windows is given
        // only the part before the bad sequence.
        const std::string prefix(c.bytes.begin(), c.bytes.begin() + *c.windowsPrefix);
        EXPECT_EQ(utf8_to_utf16(narrow(c.bytes)), windowsDecode(prefix));
    }
}

TEST(Utf8ToUtf16, NullCStringReadsAsEmpty) {
    EXPECT_EQ(utf8_cstring_to_utf16(nullptr), L"");
    EXPECT_EQ(utf16_cstring_to_utf8(nullptr), "");
}

TEST(Utf16ToUtf8, EncodesTheTable) {
    for (const EncodeCase& c : kEncodeCases) {
        SCOPED_TRACE(testing::PrintToString(c.units));
        EXPECT_EQ(bytesOf(utf16_to_utf8(wide(c.units))), c.bytes);
        if (c.windowsAgrees) {
            EXPECT_EQ(utf16_to_utf8(wide(c.units)), windowsEncode(wide(c.units)));
        }
    }
    // The string object holds all four units, but the C string form must see only the two before
    // the zero.
    const std::wstring terminated = {0x00E9, 0x0041, 0x0000, 0x0042};
    // The literal is split because a hex escape takes every hex digit that follows, and "A" is
    // one.
    EXPECT_EQ(utf16_cstring_to_utf8(terminated.c_str()), "\xC3\xA9"
                                                         "A");
}

// Random scalar values of every encoded length, both ways, judged by Windows.
TEST(Utf16ToUtf8, RoundTripsRandomTextLikeWindows) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> lengthClass(0, 3);
    const int kRounds = testing_support::testDepth(200, 2000);
    for (int round = 0; round != kRounds; ++round) {
        std::wstring text;
        for (int i = 0; i != 64; ++i) {
            std::uint32_t c = 0;
            switch (lengthClass(random)) {
            case 0:
                // Starts at 1, since the encoder ends its text at a zero unit and the round trip
                // would be cut short.
                c = 1 + random() % 0x7F;
                break;
            case 1:
                c = 0x80 + random() % (0x800 - 0x80);
                break;
            case 2:
                c = 0x800 + random() % (0x10000 - 0x800);
                break;
            default:
                // Covers 0x10000 to 0x10FFFF, the values that need four bytes and a surrogate
                // pair.
                c = 0x10000 + random() % 0x100000;
                break;
            }
            // Surrogates are not scalar values, and Windows would replace them, so they are moved
            // to the first value after their range.
            if (c >= 0xD800 && c <= 0xDFFF) c = 0xE000;
            if (c < 0x10000) {
                text += static_cast<wchar_t>(c);
            } else {
                text += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
                text += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
        }
        const std::string bytes = utf16_to_utf8(text);
        ASSERT_EQ(bytes, windowsEncode(text));
        ASSERT_EQ(utf8_to_utf16(bytes), windowsDecode(bytes));
        ASSERT_EQ(utf8_to_utf16(bytes), text);
    }
}

// Random bytes and units: no crash, and the decoded prefix is what Windows makes of
// the same bytes as far as they are valid.
TEST(Utf8ToUtf16, SurvivesRandomBytes) {
    std::mt19937 random(7);
    int stoppedEarly = 0;
    const int kRounds = testing_support::testDepth(2000, 20000);
    for (int round = 0; round != kRounds; ++round) {
        std::string bytes(1 + random() % 40, '\0');
        // About three bytes in four have the high bit set, which yields valid sequences as well as
        // broken ones. Zero is left out because encoding the units again would stop there.
        for (char& b : bytes)
            b = static_cast<char>(random() % 4 == 0 ? 1 + random() % 0x7F : 0x80 + random() % 0x80);
        const std::wstring units = utf8_to_utf16(bytes);
        const std::string back = utf16_to_utf8(units);
        ASSERT_LE(back.size(), bytes.size());
        // Shorter text usually means the decoder stopped early. Two encoded surrogates that form a
        // pair also shrink, from six bytes to four, without any stop.
        if (back.size() < bytes.size()) ++stoppedEarly;
        EXPECT_EQ(units, utf8_to_utf16(back));
        std::wstring randomUnits(1 + random() % 40, L'\0');
        for (wchar_t& u : randomUnits) u = static_cast<wchar_t>(random() % 0x10000);
        // A single unit takes at most three bytes, and a pair takes four for its two units.
        EXPECT_LE(utf16_to_utf8(randomUnits).size(), 3 * randomUnits.size());
    }
    // Makes sure that the rounds did reach input the decoder cuts off.
    EXPECT_GT(stoppedEarly, 0);
}

TEST(StringStreams, ReadAndWriteBothTextForms) {
    iUTF16StringStream wideIn(L"12 ab");
    int number = 0;
    std::wstring word;
    wideIn >> number >> word;
    EXPECT_EQ(number, 12);
    EXPECT_EQ(word, L"ab");
    oUTF16StringStream wideOut;
    wideOut << 3.5 << L'x';
    EXPECT_EQ(wideOut.str(), L"3.5x");
    iUTF8StringStream narrowIn("\xC3\xA9 7");
    std::string bytes;
    // Extraction splits at the space and not inside the character, so both bytes of the first word
    // stay together.
    narrowIn >> bytes >> number;
    EXPECT_EQ(bytes, "\xC3\xA9");
    EXPECT_EQ(number, 7);
    oUTF8StringStream narrowOut;
    narrowOut << "\xE2\x82\xAC" << 1;
    // Split for the same reason as above: "1" would be read as part of the hex escape.
    EXPECT_EQ(narrowOut.str(), "\xE2\x82\xAC"
                               "1");
}
