// The pieces of native text that stand on their own: which characters each
// glyph stands for, read from untrusted host buffers, and font names without
// their subset tags.
#include "GlyphRunRecord.h"
#include "TextFonts.h"
#include "support/TestDepth.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using vantry::GlyphRunRecord;

std::vector<unsigned char> bigEndian(const std::u16string& text) {
    std::vector<unsigned char> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    }
    return bytes;
}

std::vector<unsigned char> hostOrder(const std::u16string& text) {
    std::vector<unsigned char> bytes(text.size() * 2);
    std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

// Per glyph a count and its byte offsets, as 32-bit host integers.
std::vector<unsigned char> boundaries(const std::vector<std::vector<std::int32_t>>& perGlyph) {
    std::vector<std::int32_t> words;
    for (const auto& offsets : perGlyph) {
        words.push_back(static_cast<std::int32_t>(offsets.size()));
        words.insert(words.end(), offsets.begin(), offsets.end());
    }
    std::vector<unsigned char> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

GlyphRunRecord recordOf(const std::vector<unsigned char>& utf16, std::int32_t byteOrder,
                        const std::vector<unsigned char>& bounds, size_t glyphs) {
    return GlyphRunRecord(utf16.data(), utf16.size(), byteOrder, bounds.data(), bounds.size(), glyphs);
}

TEST(GlyphRunRecord, GivesEachGlyphItsCharacters) {
    struct Case {
        const char* name;
        std::u16string text;
        bool hostOrdered;
        std::vector<std::vector<std::int32_t>> offsets;
        std::vector<std::uint16_t> glyphCodes;
    } cases[] = {
        {"one glyph a character", u"Ab", false, {{0}, {2}}, {'A', 'b'}},
        {"host byte order", u"Ab", true, {{0}, {2}}, {'A', 'b'}},
        {"a ligature of two characters", u"fi!", false, {{0, 2}, {4}}, {'?', '!'}},
        {"a surrogate pair counts once", u"\U0001F600x", false, {{0}, {4}}, {'?', 'x'}},
        {"the pair named by its second unit", u"\U0001F600x", false, {{2}, {4}}, {'?', 'x'}},
        {"a glyph standing for nothing", u"a", false, {{}, {0}}, {'?', 'a'}},
        {"the replacement character", u"\uFFFD", false, {{0}}, {'?'}},
        {"a lone high surrogate at the end", u"a\xD800", false, {{0}, {2}}, {'a', 0xD800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto utf16 = c.hostOrdered ? hostOrder(c.text) : bigEndian(c.text);
        const GlyphRunRecord record =
            recordOf(utf16, c.hostOrdered ? 2 : 0, boundaries(c.offsets), c.offsets.size());
        ASSERT_TRUE(record.valid());
        for (size_t i = 0; i < c.glyphCodes.size(); ++i) EXPECT_EQ(record.glyphCode(i), c.glyphCodes[i]) << i;
    }
    const auto utf16 = bigEndian(u"\U0001F600x");
    const GlyphRunRecord pair = recordOf(utf16, 0, boundaries({{0}, {4}}), 2);
    EXPECT_EQ(pair.codesOf(0), std::vector<std::uint32_t>{0x1F600});
    EXPECT_EQ(pair.codePoints(), (std::vector<std::uint32_t>{0x1F600, 'x'}));
}

// Counts and offsets come from the host: any that run past a buffer leave the
// record without codes, and nothing outside the buffers is read.
TEST(GlyphRunRecord, AnythingRunningPastABufferGivesNoCodes) {
    const auto utf16 = bigEndian(u"abc");
    struct Case {
        const char* name;
        std::vector<unsigned char> bounds;
        size_t glyphs;
    } cases[] = {
        {"fewer lists than glyphs", boundaries({{0}, {2}}), 3},
        {"an offset past the text", boundaries({{0}, {6}}), 2},
        {"a negative offset", boundaries({{0}, {-2}}), 2},
        {"a count past the buffer", {2, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"a negative count", std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0xFF}, 1},
        {"no boundary buffer", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GlyphRunRecord record = recordOf(utf16, 0, c.bounds, c.glyphs);
        EXPECT_FALSE(record.valid());
        EXPECT_EQ(record.glyphCode(0), '?');
        EXPECT_TRUE(record.codesOf(0).empty());
    }
    const GlyphRunRecord none(nullptr, 100, 0, nullptr, 100, 0);
    EXPECT_TRUE(none.valid()) << "no glyphs need no lists";
}

// Bytes placed against a page nobody may read, at the end of a readable page
// or at its start: a read past the bytes, or before them, faults at once.
class GuardedBytes {
public:
    GuardedBytes() {
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        page_ = system.dwPageSize;
        pages_ = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, 3 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        if (pages_) {
            VirtualProtect(pages_, page_, PAGE_NOACCESS, &old);
            VirtualProtect(pages_ + 2 * page_, page_, PAGE_NOACCESS, &old);
        }
    }
    ~GuardedBytes() { VirtualFree(pages_, 0, MEM_RELEASE); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    // Whether both guards are in place around the readable page.
    bool guarded() const {
        MEMORY_BASIC_INFORMATION before{}, after{};
        return pages_ && VirtualQuery(pages_ + page_ - 1, &before, sizeof before) &&
               VirtualQuery(pages_ + 2 * page_, &after, sizeof after) && before.Protect == PAGE_NOACCESS &&
               after.Protect == PAGE_NOACCESS;
    }
    // A copy of the bytes just before the upper guard, or just after the lower one; null for none.
    const unsigned char* place(const std::vector<unsigned char>& bytes, bool againstEnd) {
        if (bytes.empty()) return nullptr;
        unsigned char* at = againstEnd ? pages_ + 2 * page_ - bytes.size() : pages_ + page_;
        std::memcpy(at, bytes.data(), bytes.size());
        return at;
    }

private:
    size_t page_ = 0;
    unsigned char* pages_ = nullptr;
};

// Random buffers, each placed against a guard page on the side the round
// chooses: the record reads only inside them, whatever counts and offsets
// they hold, and the rounds give both valid records and refused ones.
TEST(GlyphRunRecord, RandomBuffersAreReadWithinTheirBounds) {
    GuardedBytes text, boundaryBytes;
    ASSERT_TRUE(text.guarded());
    ASSERT_TRUE(boundaryBytes.guarded());
    std::mt19937 random(48);
    int valid = 0, refused = 0;
    const int kRounds = testing_support::testDepth(3000, 30000);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<unsigned char> utf16(random() % 64);
        for (auto& byte : utf16) byte = static_cast<unsigned char>(random());
        // Lists that mostly fit the text, then damaged: bytes changed, the end cut or grown.
        const size_t glyphs = random() % 8;
        std::vector<std::vector<std::int32_t>> lists(glyphs);
        for (auto& list : lists) {
            list.resize(random() % 3);
            for (auto& offset : list) offset = std::int32_t(random() % (utf16.size() / 2 + 2)) * 2;
        }
        std::vector<unsigned char> bounds = boundaries(lists);
        for (int damage = int(random() % 4) - 1; damage > 0 && !bounds.empty(); --damage)
            bounds[random() % bounds.size()] = static_cast<unsigned char>(random());
        if (random() % 4 == 0) bounds.resize(random() % (bounds.size() + 9));
        const GlyphRunRecord record(text.place(utf16, round % 2 == 0), utf16.size(), int(random() % 3),
                                    boundaryBytes.place(bounds, round % 4 < 2), bounds.size(), glyphs);
        for (size_t glyph = 0; glyph < 8; ++glyph) (void)record.glyphCode(glyph);
        if (glyphs == 0) continue;
        ++(record.valid() ? valid : refused);
    }
    EXPECT_GT(valid, 0);
    EXPECT_GT(refused, 0);
}

TEST(SubsetTags, AreStrippedOnlyWhenSixCapitalsAndAPlusLeadTheName) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"ABCDEF+Minion Pro", "Minion Pro"},
        {"ABCDE+Minion", "ABCDE+Minion"},
        {"ABCDEF+", "ABCDEF+"},
        {"ABCDEFG", "ABCDEFG"},
        {"abcdef+Minion", "abcdef+Minion"},
        {"ABC1EF+Minion", "ABC1EF+Minion"},
        {"Arial", "Arial"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(vantry::WithoutSubsetTag(c.name), c.expected) << c.name;
}

}  // namespace
