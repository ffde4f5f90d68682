// The characters of glyph ranges from a text's glyph-to-text map and UTF-16
// buffer: ligatures, surrogate pairs, and damaged maps and buffers, which give
// no characters rather than a read outside them.
#include "vividoc_textruns/GlyphTextMap.h"

#include "support/TestDepth.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

// Writes each UTF-16 unit low byte first, whatever the machine's order: 'A' becomes 41 00 and
// 0xD83D becomes 3D D8.
std::vector<std::uint8_t> Units(const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) bytes.insert(bytes.end(), {std::uint8_t(unit), std::uint8_t(unit >> 8)});
    return bytes;
}

// Lays the values out as consecutive 4-byte integers in the machine's own order. An empty list is
// not copied, as memcpy must not be given a null pointer.
std::vector<std::uint8_t> Map(const std::vector<std::int32_t>& values) {
    std::vector<std::uint8_t> bytes(values.size() * 4);
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// One map with a question about glyphs first to end, end not included. The map holds one entry per
// glyph in glyph order: a count of characters, then that many byte offsets into the UTF-16 buffer.
struct RangeCase {
    const char* what;
    std::u16string text;
    std::vector<std::int32_t> map;
    size_t glyphs, first, end;
    bool found;
    std::wstring characters;
    bool nonBMP;
};

TEST(GlyphTextMap, GlyphRangesGiveTheCharactersTheirGlyphsWereMadeFrom) {
    // Example, the ligature: {2, 0, 2, 1, 4} gives glyph 0 two characters at bytes 0 and 2, "f"
    // and "i", and glyph 1 one character at byte 4, "x". Entries vary in length, so a glyph's
    // entry is found by walking over those before it. That is why a bad count in glyph 1 still
    // leaves glyph 0 readable.
    const RangeCase cases[] = {
        {"each glyph its character", u"AB", {1, 0, 1, 2}, 2, 0, 2, true, L"AB", false},
        {"the second glyph alone", u"AB", {1, 0, 1, 2}, 2, 1, 2, true, L"B", false},
        {"a ligature of two", u"fix", {2, 0, 2, 1, 4}, 2, 0, 1, true, L"fi", false},
        {"a glyph of no character", u"A", {0, 1, 0}, 2, 0, 1, false, L"", false},
        {"a pair kept whole", u"\U0001F600", {1, 0}, 1, 0, 1, true, L"\xD83D\xDE00", true},
        {"a tab", u"\t", {1, 0}, 1, 0, 1, true, L"\t", false},
        {"a control character", u"\x01", {1, 0}, 1, 0, 1, false, L"", false},
        {"U+FFFE", u"\xFFFE", {1, 0}, 1, 0, 1, false, L"", false},
        {"U+FFFD", u"\xFFFD", {1, 0}, 1, 0, 1, false, L"", false},
        {"a lone low surrogate", u"\xDC00", {1, 0}, 1, 0, 1, false, L"", false},
        {"a high surrogate ending the buffer", u"A\xD83D", {1, 0, 1, 2}, 2, 0, 2, false, L"", false},
        {"an offset past the buffer", u"A", {1, 2}, 1, 0, 1, false, L"", false},
        {"an odd offset", u"AB", {1, 1}, 1, 0, 1, false, L"", false},
        {"a negative offset", u"AB", {1, -2}, 1, 0, 1, false, L"", false},
        {"a count past the map", u"AB", {1, 0, 5, 2}, 2, 1, 2, false, L"", false},
        {"the entry before it still read", u"AB", {1, 0, 5, 2}, 2, 0, 1, true, L"A", false},
        {"a negative count", u"AB", {-1, 0}, 1, 0, 1, false, L"", false},
        {"a range past the glyphs", u"AB", {1, 0, 1, 2}, 2, 1, 3, false, L"", false},
        {"an empty range", u"AB", {1, 0, 1, 2}, 2, 1, 1, false, L"", false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto utf16 = Units(c.text);
        const auto map = Map(c.map);
        const GlyphTextMap glyphMap(map.data(), map.size(), utf16.data(), utf16.size(), false, c.glyphs);
        // Damaged maps are usable too: the constructor does not walk the entries, and the damage
        // shows only when a range that meets it is asked for.
        ASSERT_TRUE(glyphMap.usable());
        // Old content shows that a successful call replaces the string rather than adding to it.
        // After a refusal the string is not examined.
        std::wstring characters = L"stale";
        bool nonBMP = false;
        EXPECT_EQ(glyphMap.GetGlyphRangeText(c.first, c.end, characters, nonBMP), c.found);
        if (c.found) {
            EXPECT_EQ(characters, c.characters);
        }
        // Checked for refused ranges as well, where the flag has to be still false.
        EXPECT_EQ(nonBMP, c.nonBMP);
    }
}

TEST(GlyphTextMap, AMapNeedsAValueAndTheBufferACharacter) {
    const auto utf16 = Units(u"A");
    const auto map = Map({1, 0});
    // Three bytes are less than one 4-byte map value.
    EXPECT_FALSE(GlyphTextMap(map.data(), 3, utf16.data(), utf16.size(), false, 1).usable());
    EXPECT_FALSE(GlyphTextMap(map.data(), map.size(), utf16.data(), 0, false, 1).usable());
    // A null map is refused even though its stated size would be enough for the single entry.
    EXPECT_FALSE(GlyphTextMap(nullptr, 8, utf16.data(), utf16.size(), false, 1).usable());
    // The same letter high byte first, read with the byte-order argument set to true. Read the
    // other way it would be U+4100.
    const std::vector<std::uint8_t> bigEndian{0, 'A'};
    const GlyphTextMap read(map.data(), map.size(), bigEndian.data(), bigEndian.size(), true, 1);
    std::wstring characters;
    bool nonBMP = false;
    EXPECT_TRUE(read.GetGlyphRangeText(0, 1, characters, nonBMP));
    EXPECT_EQ(characters, L"A");
}

TEST(GlyphTextMap, AWholeBufferRefusesWhatXMLCannotHold) {
    struct Case {
        const char* what;
        std::u16string text;
        // Zero means the whole text. Since zero is taken, 0xFFFF marks the case that really passes
        // a length of 0.
        size_t bytes;  // of the text's, when fewer
        bool accepted;
    };
    const Case cases[] = {
        {"plain text with a pair", u"a\U0001F600\tb", 0, true},
        {"an odd length", u"ab", 3, false},
        {"no length", u"ab", 0xFFFF, false},
        {"a form feed", u"a\fb", 0, false},
        {"U+FFFF", u"\xFFFF", 0, false},
        {"U+FFFD", u"a\xFFFD", 0, false},
        {"an unpaired high surrogate",
         u"\xD800"
         u"a",
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto utf16 = Units(c.text);
        const size_t bytes = c.bytes == 0xFFFF ? 0 : c.bytes ? c.bytes : utf16.size();
        // The mark already in the string shows two rules: accepted text is added behind it, and a
        // refusal leaves the string as it was, with no partial output from before the bad
        // character.
        std::wstring out = L">";
        EXPECT_EQ(AppendUTF16Buffer(utf16.data(), bytes, false, out), c.accepted);
        // Copies unit by unit. On Windows wchar_t has 16 bits, so a surrogate pair stays two
        // units.
        const std::wstring expected =
            c.accepted ? L">" + std::wstring(c.text.begin(), c.text.end()) : std::wstring(L">");
        EXPECT_EQ(out, expected);
    }
}

TEST(GlyphTextMap, EscapingReplacesTheThreeMarkupCharacters) {
    // The replacements are numeric references: 60, 38 and 62 are the decimal codes of <, & and >.
    // The surrogate pair passes through unchanged.
    EXPECT_EQ(EscapeXMLTextChars(L"a<b&c>d\xD83D\xDE00"), L"a&#60;b&#38;c&#62;d\xD83D\xDE00");
    EXPECT_EQ(EscapeXMLTextChars(L""), L"");
}

// Maps and buffers ending against a page nobody may read: a read past either
// faults at once. Random damage gives characters or none, never a fault.
TEST(GlyphTextMap, RandomlyDamagedMapsAreReadOnlyInsideTheirBuffers) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    // Four pages in a row: the map's, a guard, the text's, a guard. Each buffer is placed so that
    // its last byte touches the guard behind it. Reads before a buffer's start are not caught this
    // way.
    auto* pages =
        static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 4 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &old));
    ASSERT_TRUE(VirtualProtect(pages + 3 * page, page, PAGE_NOACCESS, &old));
    // A fixed seed gives the same sequence of cases in each run, so a failing round can be
    // repeated.
    std::mt19937 random(74);
    int found = 0, refused = 0;
    const int kRounds = testing_support::testDepth(4000, 40000);
    for (int round = 0; round < kRounds; ++round) {
        const size_t glyphs = 1 + random() % 12;
        // Chosen independently of the glyph count, so the map may end before the last glyph's
        // entry or hold nothing. At most 39 values, 156 bytes, fit well inside the page.
        const size_t mapValues = random() % 40;
        // May be odd, which leaves half a unit at the end and starts the buffer at an odd address.
        const size_t utf16Bytes = random() % 24;
        std::uint8_t* map = pages + page - 4 * mapValues;
        std::uint8_t* utf16 = pages + 3 * page - utf16Bytes;
        for (size_t i = 0; i < utf16Bytes; ++i) {
            // A third of the bytes are 0xD8 or 0xDC, the high bytes that start surrogates, so
            // pairs and broken pairs occur in either byte order.
            const unsigned pick = random() % 6;
            utf16[i] = pick == 0   ? 0xD8
                       : pick == 1 ? 0xDC
                       : pick == 2 ? 0
                                   : std::uint8_t('A' + random() % 26);
        }
        for (size_t i = 0; i < mapValues; ++i) {
            // One value in five is arbitrary, often negative or huge. The others are 0 to 3, or 0
            // to 6 in steps of two, small enough to serve as counts and offsets so that some
            // ranges are found.
            const std::int32_t value = random() % 5 == 0
                                           ? std::int32_t(random())
                                           : std::int32_t(random() % 4) * (random() % 2 ? 2 : 1);
            std::memcpy(map + 4 * i, &value, 4);
        }
        const GlyphTextMap glyphMap(map, 4 * mapValues, utf16, utf16Bytes, random() % 2 == 0, glyphs);
        // The range can be empty, start at the glyph count, or end beyond it.
        const size_t first = random() % (glyphs + 1);
        const size_t end = first + random() % (glyphs + 2);
        std::wstring characters;
        bool nonBMP = false;
        if (glyphMap.GetGlyphRangeText(first, end, characters, nonBMP))
            ++found;
        else
            ++refused;
        // The result is ignored; this call matters only for where it reads, including an odd
        // length.
        std::wstring whole;
        AppendUTF16Buffer(utf16, utf16Bytes, false, whole);
    }
    // MEM_RELEASE requires a size of 0 and frees the whole reservation, guards included.
    VirtualFree(pages, 0, MEM_RELEASE);
    // Both outcomes have to occur, or the random data would be exercising only one side of the
    // reader.
    EXPECT_GT(found, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
