// The publication validator: the page geometry repairs, and a whole
// publication record through the validation pass.
#include "PageGeometry.h"
#include "RecordFields.h"
#include "TSPubValidator.h"
#include "ValidatorTesting.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

using namespace record_fields;
using validator_testing::Document;
using validator_testing::kPublicationSize;
using validator_testing::MemoryTSReader;
using validator_testing::recordWith;
using validator_testing::zeroTable;

using Rect = std::array<int16_t, 4>;  // x0, y0, x1, y1

// The part of a publication record the geometry tests vary: the flags at 0, the left page at 56
// and the right page at 64, each page four signed 16-bit values.
struct Geometry {
    uint16_t flags;
    Rect left, right;
};

// Sets the two counts at 48 and 52 to 1, since a zero there is itself repaired and would hide what
// the flags and rectangles cause. The remaining bytes are zero.
std::vector<uint8_t> publicationWith(const Geometry& g) {
    auto record = recordWith(kPublicationSize, {{0, g.flags}, {48, 1}, {52, 1}});
    for (int i = 0; i < 4; ++i) {
        setS16(record.data(), 56 + 2 * i, g.left[i]);
        setS16(record.data(), 64 + 2 * i, g.right[i]);
    }
    return record;
}

// Reads back the fields publicationWith lays down, except the counts, so a test that cares for
// those must read 48 and 52 itself.
Geometry geometryOf(const std::vector<uint8_t>& record) {
    Geometry g{u16(record.data(), 0), {}, {}};
    for (int i = 0; i < 4; ++i) {
        g.left[i] = s16(record.data(), 56 + 2 * i);
        g.right[i] = s16(record.data(), 64 + 2 * i);
    }
    return g;
}

// Builds a record from the given geometry, repairs it in place and compares the flags and both
// pages with the expected ones.
TEST(PageGeometry, RepairsByFlagsAndRectangles) {
    struct Case {
        const char* what;
        Geometry given, expected;
    };
    // The default page is 12240 wide and 15840 high. A single-sided page is centred on x 0, from
    // -6120 to 6120; facing pages meet at x 0, the left from -12240 and the right to 12240. In the
    // unequal-heights case the left page takes the right page's -7920 and 7920 and keeps its own
    // width.
    const Case cases[] = {
        {"all zero: double-sided facing pages",
         {0, {}, {}},
         {3, {-12240, -7920, 0, 7920}, {0, -7920, 12240, 7920}}},
        {"single-sided, right x0 equal to x1",
         {0, {0, 0, 0, 0}, {500, -7920, 500, 7920}},
         {0, {-6120, -7920, 6120, 7920}, {-6120, -7920, 6120, 7920}}},
        {"single-sided sound right page, zero left page takes its copy",
         {0, {}, {-5000, -6000, 5000, 6000}},
         {0, {-5000, -6000, 5000, 6000}, {-5000, -6000, 5000, 6000}}},
        {"facing pages of unequal heights",
         {3, {-12240, -100, 0, 100}, {0, -7920, 12240, 7920}},
         {3, {-12240, -7920, 0, 7920}, {0, -7920, 12240, 7920}}},
        {"facing, sound", {3, {-9000, -1, 0, 1}, {0, -1, 9000, 1}}, {3, {-9000, -1, 0, 1}, {0, -1, 9000, 1}}},
        {"facing bit alone follows the single-sided widths",
         {2, {5, 5, 5, 5}, {1, 1, 1, 1}},
         {2, {-6120, -7920, 6120, 7920}, {-6120, -7920, 6120, 7920}}},
    };
    for (const auto& c : cases) {
        auto record = publicationWith(c.given);
        const bool changed = repair_page_geometry(record.data());
        const Geometry got = geometryOf(record);
        EXPECT_EQ(got.flags, c.expected.flags) << c.what;
        EXPECT_EQ(got.left, c.expected.left) << c.what;
        EXPECT_EQ(got.right, c.expected.right) << c.what;
        // The result must agree with the bytes: a record rebuilt from the same input serves as the
        // untouched copy, so a repair outside the flags and rectangles would show here too.
        EXPECT_EQ(changed, record != publicationWith(c.given)) << c.what;
    }
}

// Overwrites the counts of 1 that publicationWith puts in, then expects the repair to bring both
// back to 1.
TEST(PageGeometry, ZeroCountsBecomeOne) {
    auto record = publicationWith({0, {}, {-6120, -7920, 6120, 7920}});
    setU16(record.data(), 48, 0);
    setU16(record.data(), 52, 0);
    EXPECT_TRUE(repair_page_geometry(record.data()));
    EXPECT_EQ(u16(record.data(), 48), 1);
    EXPECT_EQ(u16(record.data(), 52), 1);
}

// Checks the rules a repaired geometry must keep rather than exact values: a right page of
// positive width and height, and facing pages of equal top and bottom.
TEST(PageGeometry, RandomRectanglesEndWellFormed) {
    // A fixed seed gives the same generator output on each run, so a failing round can be
    // repeated.
    std::mt19937 random(23);
    std::uniform_int_distribution<int> value(-32768, 32767);
    const int kRounds = testing_support::testDepth(2000, 20000);
    for (int round = 0; round < kRounds; ++round) {
        // The mask leaves the two low flag bits, which gives the four combinations of sidedness
        // and facing.
        Geometry g{static_cast<uint16_t>(random() & 3), {}, {}};
        for (int i = 0; i < 4; ++i) {
            // Purely random values would hardly ever give an empty page, so the left page is zero
            // in one round of three and the right in one of five. Both are zero in one round of
            // fifteen, starting with round 0.
            g.left[i] = static_cast<int16_t>(round % 3 == 0 ? 0 : value(random));
            g.right[i] = static_cast<int16_t>(round % 5 == 0 ? 0 : value(random));
        }
        auto record = publicationWith(g);
        repair_page_geometry(record.data());
        const Geometry got = geometryOf(record);
        EXPECT_LT(got.right[0], got.right[2]);
        EXPECT_LT(got.right[1], got.right[3]);
        // Tests the repaired flags and not the given ones, because the repair may set the bit
        // itself: an all-zero geometry with flags 0 ends with flags 3.
        if (got.flags & 2) {
            EXPECT_LT(got.left[0], got.left[2]);
            EXPECT_EQ(got.left[1], got.right[1]);
            EXPECT_EQ(got.left[3], got.right[3]);
        }
        // A second repair finds nothing left to do.
        EXPECT_FALSE(repair_page_geometry(record.data()));
    }
}

// A publication naming its face names, colours, layers and stories, with
// fields that point past them.
TEST(PubValidator, ThePassRepairsReferencesIndicesAndFormats) {
    // Flags and both pages are zero, so the pass must also produce the default facing pages
    // checked at the end.
    auto publication = publicationWith({0, {}, {}});
    // These four values are TIDs, and they match the order of the tables given to Document below:
    // 19 at 1, 21 at 2, 49 at 3 and 26 at 4.
    setU16(publication.data(), 8, 1);     // face names
    setU16(publication.data(), 16, 2);    // colours
    setU16(publication.data(), 2444, 3);  // layers
    setU16(publication.data(), 6, 4);     // stories
    setU32(publication.data(), 36, 2);    // a story RID that exists
    setU32(publication.data(), 40, 77);   // one that does not
    // The colour table has five records, so 4 is the last index in range.
    setU16(publication.data(), 1050, 4);  // a colour index in range
    setU16(publication.data(), 968, 9);   // and one past it
    setU16(publication.data(), 2220, 5);  // a face-name index past the table
    setU32(publication.data(), 2454, 12345);
    setU16(publication.data(), 960 + 4, 30);      // type size
    setU16(publication.data(), 960 + 6, 0xFFFF);  // automatic leading
    // The record counts decide the outcomes: five colours keep index 4 and turn 9 into 3, two face
    // names turn 5 into 0, and two stories keep RID 2 but not 77.
    Document document({MemoryTSReader::Table{24, kPublicationSize, {publication}, {}}, zeroTable(19, 94, 2),
                       zeroTable(21, 210, 5), zeroTable(49, 46, 2), zeroTable(26, 30, 2)});
    // Reads TID 0 after the pass, so the values below are those a caller of the reader would get.
    const auto record = document.record(0, 0);
    ASSERT_EQ(record.size(), kPublicationSize);
    EXPECT_EQ(u16(record.data(), 8), 1);
    EXPECT_EQ(u16(record.data(), 16), 2);
    EXPECT_EQ(u32(record.data(), 36), 2u);
    EXPECT_EQ(u32(record.data(), 40), 0xFFFFFFFFu);
    EXPECT_EQ(u16(record.data(), 1050), 4);
    EXPECT_EQ(u16(record.data(), 968), 3);
    EXPECT_EQ(u16(record.data(), 2220), 0);
    // Unlike the story RID at 40, which becomes 0xFFFFFFFF, a RID that fails here falls back to 1.
    EXPECT_EQ(u32(record.data(), 2454), 1u);
    // A type size of 30 lies under the lowest accepted value, 40, and becomes 120. The automatic
    // leading 0xFFFF is a valid value and stays.
    EXPECT_EQ(u16(record.data(), 960 + 4), 120);
    EXPECT_EQ(u16(record.data(), 960 + 6), 0xFFFF);
    const Geometry geometry = geometryOf(record);
    EXPECT_EQ(geometry.flags, 3);
    EXPECT_EQ(geometry.right, (Rect{0, -7920, 12240, 7920}));
    // The repaired publication must have been stored as a patch of table 0, not just changed in a
    // passing buffer.
    EXPECT_EQ(document.reader().store().patches().count(0), 1u);
}

// Fills whole publication records with random bytes, runs them through the pass, and checks both
// the ranges of chosen fields and that validating again has no effect.
TEST(PubValidator, RandomPublicationsEndWithSoundGeometryAndFormats) {
    std::mt19937 random(2474);
    const int kRounds = testing_support::testDepth(20, 200);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<uint8_t> publication(kPublicationSize);
        for (auto& byte : publication) byte = static_cast<uint8_t>(random());
        // Besides the publication there is just one table, of class 21 with two records, so a
        // random TID seldom finds a table and the reference checks mostly meet unreadable ones.
        Document document(
            {MemoryTSReader::Table{24, kPublicationSize, {publication}, {}}, zeroTable(21, 210, 2)});
        const auto record = document.record(0, 0);
        ASSERT_EQ(record.size(), kPublicationSize);
        const Geometry g = geometryOf(record);
        EXPECT_LT(g.right[0], g.right[2]);
        EXPECT_LT(g.right[1], g.right[3]);
        EXPECT_NE(u16(record.data(), 48), 0);
        // Offsets from 960 are those of a character-format block, with the type size at 4 as in a
        // character run.
        const uint16_t typeSize = u16(record.data(), 960 + 4);
        EXPECT_TRUE(typeSize >= 40 && typeSize <= 6500);
        EXPECT_LE(u16(record.data(), 998 + 28), 500);
        // A second validation of the repaired record changes nothing more.
        auto again = record;
        bool changed = false;
        TSPubValidator().ValidateRecord(0, 0, again.data(), changed);
        EXPECT_EQ(again, record);
    }
}

}  // namespace
