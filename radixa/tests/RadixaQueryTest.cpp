/*
 * Tests of the questions a parsed database answers, with no binary file involved. The fixture
 * parses kSample before each test, and the expected numbers can be read off its lines. Two kinds
 * of absence are kept apart throughout: a code point in no block gives -1, while one inside a
 * block that lacks a property often gives 0 or an empty list. The last test works on its own
 * handles and shows that copies share one database.
 */
#include "support/TempDir.h"
#include "testing/RadixaFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vintrel;
using radixa_testing::parseText;
using radixa_testing::readings;
using Strings = std::vector<std::string>;

// Two blocks (4E00-4E02, 4E05) covering every kind of property.
const char* const kSample = "# Han database sample\n"
                            "U+4E00\tkRSUnicode\t1.0\n"
                            "U+4E00\tkRSKangXi\t2.5\n"
                            "U+4E00\tkRSTolvo_Japan1_6\tC+1200+30.3.4 V+14000+31.5.6\n"
                            "U+4E00\tkTotalStrokes\t1\n"
                            "U+4E00\tkHanyuPinlu\tyi1(32747) yi2(17)\n"
                            "U+4E00\tkJapaneseKun\tHITOTSU HITO\n"
                            "U+4E00\tkJapaneseOn\tICHI ITSU\n"
                            "U+4E00\tkMandarin\tyī\n"
                            "U+4E00\tkHanYu\t10001.010\n"
                            "U+4E01\tkRSUnicode\t1.1\n"
                            "U+4E01\tkRSKorean\t3.3\n"
                            "U+4E01\tkRSJapanese\t7.2\n"
                            "U+4E01\tkTotalStrokes\t2\n"
                            "U+4E02\tkRSUnicode\t9'.2 10.3\n"
                            "U+4E02\tkDefinition\tnot a property of the database\n"
                            "U+4E05\tkRSUnicode\t5.0\n"
                            "U+4E05\tkRSKanWa\t6.1\n"
                            "U+4E05\tkRSTolvo_Japan1_6\tC+656+5.1.1\n"
                            "U+4E05\tkTotalStrokes\t4\n"
                            "U+4E05\tkHanYu\t20123.041\n";

class RadixaQuery : public ::testing::Test {
protected:
    // Runs before each test on a new database, so a test that changes the source preference does
    // not affect the others. A failed ASSERT here keeps the test body from running.
    void SetUp() override { ASSERT_EQ(parseText(database, folder.path(), kSample), 0); }

    testing_support::TempDir folder{L"radixa"};
    RadixaMgr database;
};

TEST_F(RadixaQuery, CodePointsOutsideEveryBlockAnswerNotFound) {
    // Covers the place below the first block, both places in the gap between the blocks, the one
    // above the last, and two values far from either block.
    for (const int codePoint : {0x4DFF, 0x4E03, 0x4E04, 0x4E06, -1, 0}) {
        SCOPED_TRACE(codePoint);
        EXPECT_EQ(database.radix(codePoint, kRSUnicode, 0), -1);
        EXPECT_EQ(database.stroke(codePoint, 0), -1);
        EXPECT_EQ(database.totalStrokes(codePoint), -1);
        EXPECT_EQ(database.totalTolvoStrokes(codePoint, 0), -1);
        EXPECT_EQ(database.getTolvoCID(codePoint, 0), -1);
        EXPECT_EQ(database.getNumVals(codePoint, kMandarin), -1);
        // The nines are markers: a failed lookup must leave the caller's variables as they were.
        int volume = 9, page = 9, position = 9, virtualFlag = 9;
        EXPECT_EQ(database.getkHanYuData(codePoint, &volume, &page, &position, &virtualFlag), -1);
        EXPECT_EQ(volume, 9);
        Strings out = {"kept"};
        // Comparing addresses shows that the call returns the caller's own vector and not a copy.
        // Its existing content must survive a failed lookup.
        EXPECT_EQ(&database.getPronounceData(out, codePoint, kMandarin), &out);
        EXPECT_EQ(out, Strings{"kept"});
    }
}

TEST_F(RadixaQuery, RadicalStrokeBySource) {
    const struct {
        int codePoint;
        radixaPropT source;
        int n;
        int radical;
        int strokes;
    } cases[] = {
        {0x4E00, kRSUnicode, 0, 1, 0},
        {0x4E00, kRSKangXi, 0, 2, 5},
        {0x4E00, kRSKanWa, 0, -1, -1},
        {0x4E01, kRSKorean, 0, 3, 3},
        {0x4E01, kRSJapanese, 0, 7, 2},
        {0x4E01, kRSKangXi, 0, -1, -1},
        {0x4E02, kRSUnicode, 0, 9, 2},
        {0x4E02, kRSUnicode, 1, 10, 3},  // 9'.2 loses its apostrophe
        {0x4E05, kRSKanWa, 0, 6, 1},
        {0x4E00, kRSTolvoJapan1_6, 0, 30, 3},
        {0x4E00, kRSTolvoJapan1_6, 1, 31, 5},
        {0x4E00, kRSTolvoJapan1_6, 2, -1, -1},
        {0x4E00, kRSTolvoJapan1_6, -1, -1, -1},
        {0x4E01, kRSTolvoJapan1_6, 0, -1, -1},
        // Sources outside 0-5 own no flag bit; bit 7 is the second-value bit.
        {0x4E02, radixaPropT(7), 0, -1, -1},
        {0x4E02, radixaPropT(-3), 0, -1, -1},
        {0x4E02, radixaPropT(40), 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.codePoint << " source " << std::dec << c.source << " n " << c.n);
        EXPECT_EQ(database.radix(c.codePoint, c.source, c.n), c.radical);
        EXPECT_EQ(database.stroke(c.codePoint, c.source, c.n), c.strokes);
    }
    EXPECT_EQ(database.getNumVals(0x4E02, kRSUnicode), 2);
    // 4E00 does have the Unicode value 1.0, but a lone radical-stroke value counts as 0 here, and
    // so does a stroke total below. Callers can't use this count to learn whether such a value
    // exists.
    EXPECT_EQ(database.getNumVals(0x4E00, kRSUnicode), 0);
    EXPECT_EQ(database.getNumVals(0x4E00, kRSTolvoJapan1_6), 2);
    EXPECT_EQ(database.getNumVals(0x4E00, kTotalStrokes), 0);
}

TEST_F(RadixaQuery, PreferredSourceOrder) {
    // Without a source argument the database goes through its preference list and takes the first
    // source that has a value. For the Tolvo source the second argument picks the entry, here
    // V+14000+31.5.6.
    EXPECT_EQ(database.radix(0x4E00, 1), 31);  // Tolvo-Japan1-6 entry 1 comes first
    EXPECT_EQ(database.stroke(0x4E00, 0), 3);
    // 4E01 has Unicode 1.1, Korean 3.3 and Japanese 7.2, so 7 shows that Japanese is preferred to
    // both others.
    EXPECT_EQ(database.radix(0x4E01, 0), 7);  // then Japanese
    EXPECT_EQ(database.radix(0x4E05, 0), 5);  // C+ entry
    EXPECT_EQ(database.radix(0x4E02, 0), 9);  // Unicode last

    // The list has six places, and kSkipSource fills the unused ones. The Korean source in the
    // third place must still be reached past two skipped ones.
    radixaPropT koreanOnly[6] = {kSkipSource, kSkipSource, kRSKorean, kSkipSource, kSkipSource, kSkipSource};
    database.setRadixStrokeSourcePref(koreanOnly);
    EXPECT_EQ(database.radix(0x4E01, 0), 3);
    // 4E00 has no Korean value, and the database doesn't fall back to sources left out of the
    // list.
    EXPECT_EQ(database.radix(0x4E00, 0), -1);

    radixaPropT none[6] = {kSkipSource, kSkipSource, kSkipSource, kSkipSource, kSkipSource, kSkipSource};
    database.setRadixStrokeSourcePref(none);
    EXPECT_EQ(database.radix(0x4E02, 0), -1);
    EXPECT_EQ(database.stroke(0x4E02, 0), -1);
}

TEST_F(RadixaQuery, StrokesEntriesAndCids) {
    EXPECT_EQ(database.totalStrokes(0x4E00), 1);
    // The code point lies in a block, so the missing total reads as 0, while a code point outside
    // the blocks gives -1.
    EXPECT_EQ(database.totalStrokes(0x4E02), 0);  // no kTotalStrokes line
    // The total is radical strokes plus residual strokes: 3 + 4 = 7 for the first entry and 5 + 6
    // = 11 for the second.
    EXPECT_EQ(database.totalTolvoStrokes(0x4E00, 0), 7);
    EXPECT_EQ(database.totalTolvoStrokes(0x4E00, 1), 11);
    EXPECT_EQ(database.totalTolvoStrokes(0x4E00, 2), -1);
    EXPECT_EQ(database.totalTolvoStrokes(0x4E01, 0), -1);
    EXPECT_EQ(database.getTolvoCID(0x4E00, 0), 1200);
    EXPECT_EQ(database.getTolvoCID(0x4E00, 1), 14000);
    EXPECT_EQ(database.getTolvoCID(0x4E00, -1), -1);
    EXPECT_EQ(database.getTolvoCID(0x4E05, 0), 656);

    EXPECT_EQ(database.getUTF32ForCID(1200), 0x4E00);
    EXPECT_EQ(database.getUTF32ForCID(14000), 0x4E00);  // a variant entry fills the table too
    EXPECT_EQ(database.getUTF32ForCID(656), 0x4E05);
    // No line names 1124. The entry for CID 656 fills this place as well, while its neighbour 1123
    // stays empty.
    EXPECT_EQ(database.getUTF32ForCID(1124), 0x4E05);
    EXPECT_EQ(database.getUTF32ForCID(1123), -1);
    EXPECT_EQ(database.getUTF32ForCID(23058), -1);
    EXPECT_EQ(database.getUTF32ForCID(5000), -1);  // in range, named by no entry
    // 23057 is the last CID in the table and 23058 is already outside it, but both give -1 here
    // because no entry of the sample names 23057.
    EXPECT_EQ(database.getUTF32ForCID(23057), -1);
}

TEST_F(RadixaQuery, ReadingsAndDictionaryPositions) {
    // The frequency in brackets is dropped, so yi1(32747) becomes yi1.
    EXPECT_EQ(readings(database, 0x4E00, kHanyuPinlu), (Strings{"yi1", "yi2"}));
    EXPECT_EQ(readings(database, 0x4E00, kJapaneseKun), (Strings{"HITOTSU", "HITO"}));
    EXPECT_EQ(readings(database, 0x4E00, kJapaneseOn), (Strings{"ICHI", "ITSU"}));
    EXPECT_EQ(readings(database, 0x4E00, kMandarin), (Strings{"yī"}));
    EXPECT_EQ(readings(database, 0x4E00, kTotalStrokes), Strings{});
    EXPECT_EQ(readings(database, 0x4E01, kMandarin), Strings{});
    EXPECT_EQ(database.getNumVals(0x4E00, kJapaneseOn), 2);
    EXPECT_EQ(database.getNumVals(0x4E01, kJapaneseOn), 0);

    // New readings go after what the vector already holds, so a caller can collect several
    // properties in one list.
    Strings out = {"first"};
    database.getPronounceData(out, 0x4E00, kJapaneseOn);
    EXPECT_EQ(out, (Strings{"first", "ICHI", "ITSU"}));

    int volume = -1, page = -1, position = -1, virtualFlag = -1;
    ASSERT_EQ(database.getkHanYuData(0x4E00, &volume, &page, &position, &virtualFlag), 0);
    // 10001.010 splits into volume 1, page 0001, position 01 and flag 0. In the same way 20123.041
    // below gives 2, 123, 4 and 1.
    EXPECT_EQ((std::vector<int>{volume, page, position, virtualFlag}), (std::vector<int>{1, 1, 1, 0}));
    ASSERT_EQ(database.getkHanYuData(0x4E05, &volume, &page, &position, &virtualFlag), 0);
    EXPECT_EQ((std::vector<int>{volume, page, position, virtualFlag}), (std::vector<int>{2, 123, 4, 1}));
    // 4E01 has no kHanYu line but lies in a block, so the call succeeds and overwrites the earlier
    // values with zeros. Success alone doesn't prove that a position was given.
    ASSERT_EQ(database.getkHanYuData(0x4E01, &volume, &page, &position, &virtualFlag), 0);
    EXPECT_EQ((std::vector<int>{volume, page, position, virtualFlag}), (std::vector<int>{0, 0, 0, 0}));
}

TEST(RadixaHandle, CopiesShareOneDatabaseAndVersion) {
    testing_support::TempDir folder(L"radixa");
    RadixaMgr first;
    // A new database reports version 1.3 before it has read anything, although it isn't valid yet.
    EXPECT_TRUE(first.VersionCheck(1, 3));
    EXPECT_FALSE(first.VersionCheck(1, 2));
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.getUTF32ForCID(1124), -1);  // the CID table starts empty

    RadixaMgr copy(first);
    // Parsing through the copy must show up in first, since both handles refer to the same
    // database.
    ASSERT_EQ(parseText(copy, folder.path(), "U+4E00\tkTotalStrokes\t1\n"), 0);
    EXPECT_TRUE(first.IsValid());
    EXPECT_EQ(first.totalStrokes(0x4E00), 1);

    RadixaMgr other;
    ASSERT_EQ(parseText(other, folder.path(), "U+4E00\tkTotalStrokes\t9\n"), 0);
    // Assignment makes copy refer to the other database and leaves the one it shared with first
    // unchanged, so first still answers 1.
    copy = other;
    EXPECT_EQ(copy.totalStrokes(0x4E00), 9);
    EXPECT_EQ(first.totalStrokes(0x4E00), 1);
    // Self-assignment must not release the database that the handle is about to keep.
    copy = copy;
    // first was the last handle on its old database, so this assignment gives that one up and
    // joins the one shared by copy and other.
    first = other;
    EXPECT_EQ(first.totalStrokes(0x4E00), 9);
    { RadixaMgr scoped(other); }
    // The scoped handle above has been destroyed, and the database must outlive it while other
    // handles still refer to it.
    EXPECT_EQ(other.totalStrokes(0x4E00), 9);
}

}  // namespace
