/*
 * Pins down how the text parser treats well-formed, odd and broken input, and what the text dump
 * writes. The cases hand a small tab-separated text to parseText, check its status, and then query
 * the database by code point. Status 0 means that the text was read to its end, not that its lines
 * were good; a file that cannot be read answers -1. In the answers, -1 stands for an absent record
 * or value, while 0 can be a stored value that did not convert.
 */
#include "support/TempDir.h"
#include "testing/RadixaFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vintrel;
using radixa_testing::CPath;
using radixa_testing::parseText;
using radixa_testing::readings;
using radixa_testing::readText;
using Strings = std::vector<std::string>;

// The test framework builds a new fixture for each case, so no case sees records or files of
// another.
class RadixaTextParser : public ::testing::Test {
protected:
    testing_support::TempDir folder{L"radixa"};
    RadixaMgr database;
};

TEST_F(RadixaTextParser, OverlongLinesAreSkippedAndTheParseEnds) {
    const std::string longDefinition(700, 'x');
    // Eight characters are added until the size reaches 600, which takes 75 rounds. With the 17
    // characters before it the line has 617, well above the 511 that are still taken.
    const std::string longReadings = [] {
        std::string text;
        while (text.size() < 600) text += "reading ";
        return text;
    }();
    const std::string text = "U+4E00\tkRSUnicode\t1.0\n"
                             "U+4E00\tkDefinition\t" +
                             longDefinition +
                             "\n"
                             "U+4E00\tkMandarin\t" +
                             longReadings +
                             "\n"
                             "U+4E00\tkTotalStrokes\t1\n"
                             "U+4E01\tkRSUnicode\t1.1\n" +
                             std::string(2000, 'y') +
                             "\n"
                             "U+4E02\tkRSUnicode\t1.2\n";
    // The three over-long lines, one of them without any tab, must neither fail the parse nor stop
    // it.
    ASSERT_EQ(parseText(database, folder.path(), text), 0);
    EXPECT_TRUE(database.IsValid());
    // This value stands after two skipped lines of the same code point, so it shows that the
    // parser finds the next line start again.
    EXPECT_EQ(database.totalStrokes(0x4E00), 1);
    EXPECT_EQ(database.getNumVals(0x4E00, kMandarin), 0);  // the over-long line is not taken in part
    EXPECT_EQ(database.stroke(0x4E01, kRSUnicode, 0), 1);
    EXPECT_EQ(database.stroke(0x4E02, kRSUnicode, 0), 2);
}

// The line end is not counted: the 511 characters are those before the line feed.
TEST_F(RadixaTextParser, LinesOfTheLongestAllowedLengthAreTaken) {
    std::string line = "U+4E00\tkMandarin\t";
    while (line.size() < 511) line += "a";
    ASSERT_EQ(line.size(), 511u);
    ASSERT_EQ(parseText(database, folder.path(), line + "\n"), 0);
    ASSERT_EQ(readings(database, 0x4E00, kMandarin).size(), 1u);
    // "U+4E00", a tab, "kMandarin" and a tab make 6 + 1 + 9 + 1 = 17 characters, which leaves a
    // single reading of 494 letters that must arrive uncut.
    EXPECT_EQ(readings(database, 0x4E00, kMandarin)[0].size(), 511u - 17u);
}

// The lines here are short enough to be taken; it is one token within each that is too long.
TEST_F(RadixaTextParser, OverlongTokensAreCutNotSpilledIntoTheNextValue) {
    const std::string text = "U+4E00\tkRSUnicode\t12" + std::string(80, '7') +
                             ".5\n"
                             "U+4E01\tkTotalStrokes\t" +
                             std::string(100, '9') +
                             "\n"
                             "U+4E02\tkHanYu\t" +
                             std::string(90, '1') +
                             "\n"
                             "U+4E03\tkRSUnicode\t3.4\n";
    ASSERT_EQ(parseText(database, folder.path(), text), 0);
    EXPECT_EQ(database.getNumVals(0x4E00, kRSUnicode), 0);  // the cut part is no second value
    // Only presence is checked. The 82 digits fit no int, so the case does not fix which number
    // comes out, just that it is not the -1 of an absent value.
    EXPECT_NE(database.radix(0x4E00, kRSUnicode, 0), -1);
    EXPECT_NE(database.totalStrokes(0x4E01), -1);
    // The line after the three cut tokens must be read with its own values, 3 and 4.
    EXPECT_EQ(database.radix(0x4E03, kRSUnicode, 0), 3);
    EXPECT_EQ(database.stroke(0x4E03, kRSUnicode, 0), 4);
}

// A code point that has only properties the parser does not know gets no record. The cases place
// such gaps, unsorted lines and different line ends so that a record stored under a neighbour's
// code point would show.
TEST_F(RadixaTextParser, CodePointsWithoutKnownPropertyKeepTheOthersInPlace) {
    const struct {
        const char* name;
        const char* text;
        // Code points that must answer. Their stroke counts in the texts follow one rule, code
        // point - 0x4E00 + 1, so 4E02 has 3; a new case has to keep to it.
        int withRecord[3];
        // Code points that must answer -1, inside a gap or just outside the range.
        int without[2];
    } cases[] = {
        {"between",
         "U+4E00\tkTotalStrokes\t1\nU+4E01\tkDefinition\tnone\nU+4E01\tkCangjie\tM\nU+"
         "4E02\tkTotalStrokes\t3\n"
         "U+4E03\tkTotalStrokes\t4\n",
         {0x4E00, 0x4E02, 0x4E03},
         {0x4E01, 0x4E04}},
        {"at the end",
         "U+4E00\tkTotalStrokes\t1\nU+4E01\tkTotalStrokes\t2\nU+4E02\tkTotalStrokes\t3\nU+"
         "4E03\tkDefinition\tnone\n"
         "U+4E04\tkCangjie\tM\n",
         {0x4E00, 0x4E01, 0x4E02},
         {0x4E03, 0x4E04}},
        {"not sorted",
         "U+4E02\tkTotalStrokes\t3\nU+4E00\tkTotalStrokes\t1\nU+4E01\tkTotalStrokes\t2\n",
         {0x4E00, 0x4E01, 0x4E02},
         {0x4DFF, 0x4E03}},
        {"last line without line end",
         "U+4E00\tkTotalStrokes\t1\nU+4E01\tkTotalStrokes\t2\nU+4E02\tkTotalStrokes\t3",
         {0x4E00, 0x4E01, 0x4E02},
         {0x4E03, 0x4DFF}},
        {"line ends CR LF",
         "U+4E00\tkTotalStrokes\t1\r\nU+4E01\tkTotalStrokes\t2\r\nU+4E02\tkTotalStrokes\t3\r\n",
         {0x4E00, 0x4E01, 0x4E02},
         {0x4E03, 0x4DFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case, because a second text is added to what is already there
        // and the first value would win.
        RadixaMgr fresh;
        ASSERT_EQ(parseText(fresh, folder.path(), c.text), 0);
        for (const int codePoint : c.withRecord)
            EXPECT_EQ(fresh.totalStrokes(codePoint), codePoint - 0x4E00 + 1);
        for (const int codePoint : c.without) EXPECT_EQ(fresh.totalStrokes(codePoint), -1);
    }
}

TEST_F(RadixaTextParser, MalformedLinesNeverFail) {
    const std::string text =
        "U+4E00\tkRSUnicode\tabc\n"  // does not convert: radical and strokes 0
        "U+4E00\tkTotalStrokes\tmany\n"
        "U+zzzz\tkTotalStrokes\t7\n"  // no code point: says nothing
        "X+4E01\tkRSKangXi\t1.1\n"
        "U+4E00\tkHanYu\t2\n"                                     // only the volume converts
        "U+4E00\tkRSTolvo_Japan1_6\tV+1300+1.1.1 C+1301+2.2.2\n"  // a variant before the first C+ is not seen
        "just words\n"
        "\n"
        "U+4E01\tkRSTolvo_Japan1_6\tC+1302+3.3.3 C+x\n";  // fields that do not convert repeat the last entry's
    ASSERT_EQ(parseText(database, folder.path(), text), 0);
    // The value is there but did not convert, so it is 0 and not -1.
    EXPECT_EQ(database.radix(0x4E00, kRSUnicode, 0), 0);
    EXPECT_EQ(database.totalStrokes(0x4E00), 0);
    int volume = 0, page = 0, position = 0, virtualFlag = 0;
    ASSERT_EQ(database.getkHanYuData(0x4E00, &volume, &page, &position, &virtualFlag), 0);
    // The field "2" supplies the volume alone; page, position and flag come out as 0.
    EXPECT_EQ((std::vector<int>{volume, page, position, virtualFlag}), (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(database.getNumVals(0x4E00, kRSTolvoJapan1_6), 1);
    EXPECT_EQ(database.getTolvoCID(0x4E00, 0), 1301);
    // The variant in front of the first C+ was passed over, so its CID leads to no code point
    // either.
    EXPECT_EQ(database.getUTF32ForCID(1300), -1);
    EXPECT_EQ(database.getNumVals(0x4E01, kRSTolvoJapan1_6), 2);
    // "C+x" still counts as a second entry and takes over 1302 from the entry before it.
    EXPECT_EQ(database.getTolvoCID(0x4E01, 1), 1302);
    // The strokes are repeated as well: 3 + 3 = 6.
    EXPECT_EQ(database.totalTolvoStrokes(0x4E01, 1), 6);
    // The line starting with "X+" is dropped whole, although 4E01 has a record from another line.
    EXPECT_EQ(database.radix(0x4E01, kRSKangXi, 0), -1);
}

// Within one text the property decides: a second kRSUnicode line replaces the first, while
// kMandarin and kRSTolvo_Japan1_6 lines add to what is there.
TEST_F(RadixaTextParser, RepeatedLinesReplaceOrAdd) {
    const std::string text =
        "U+4E00\tkRSUnicode\t1.0\nU+4E00\tkRSUnicode\t2.3\n"
        "U+4E00\tkMandarin\tyī\nU+4E00\tkMandarin\tyí\n"
        "U+4E00\tkRSTolvo_Japan1_6\tC+1200+1.1.0\nU+4E00\tkRSTolvo_Japan1_6\tC+1201+1.1.0\n";
    ASSERT_EQ(parseText(database, folder.path(), text), 0);
    // The radical of the later line, 2.3.
    EXPECT_EQ(database.radix(0x4E00, kRSUnicode, 0), 2);
    EXPECT_EQ(readings(database, 0x4E00, kMandarin), (Strings{"yī", "yí"}));
    EXPECT_EQ(database.getNumVals(0x4E00, kRSTolvoJapan1_6), 2);
}

// The reverse table keeps one code point per CID: the entry read last, whether
// the text wrote it as the same character or as a variant, as callers of the
// library are promised. CID 656 stands for 1124, so naming it answers both.
TEST_F(RadixaTextParser, ACidNamedTwiceAnswersTheLaterEntryEvenAVariant) {
    const std::string text = "U+4E00\tkRSTolvo_Japan1_6\tC+1300+1.1.0\n"
                             "U+4E01\tkRSTolvo_Japan1_6\tC+1301+1.1.1 V+1300+1.1.1\n"
                             "U+4E02\tkRSTolvo_Japan1_6\tC+656+1.1.2\n";
    ASSERT_EQ(parseText(database, folder.path(), text), 0);
    // 1300 is first given to 4E00 and then, as a variant, to 4E01, which takes it over.
    EXPECT_EQ(database.getUTF32ForCID(1300), 0x4E01);
    EXPECT_EQ(database.getUTF32ForCID(1301), 0x4E01);
    EXPECT_EQ(database.getUTF32ForCID(656), 0x4E02);
    // The text names only 656; the entry for 1124 is filled along with it.
    EXPECT_EQ(database.getUTF32ForCID(1124), 0x4E02);
}

// Across two texts the rule is the reverse of that within one: the record from the earlier text
// keeps answering, and only new code points become visible.
TEST_F(RadixaTextParser, ReadingTextTwiceAppendsAndTheFirstWins) {
    ASSERT_EQ(parseText(database, folder.path(), "U+4E00\tkTotalStrokes\t1\n"), 0);
    ASSERT_EQ(parseText(database, folder.path(), "U+4E00\tkTotalStrokes\t2\nU+4E01\tkTotalStrokes\t3\n"), 0);
    EXPECT_EQ(database.totalStrokes(0x4E00), 1);
    EXPECT_EQ(database.totalStrokes(0x4E01), 3);
    EXPECT_TRUE(database.VersionCheck(1, 3));  // the text carries no version
}

TEST_F(RadixaTextParser, FilesThatCannotBeReadAnswerMinusOne) {
    ASSERT_EQ(parseText(database, folder.path(), "U+4E00\tkTotalStrokes\t1\n"), 0);
    RadixaMgr fresh;
    EXPECT_EQ(fresh.readRadixa(CPath(folder / L"missing.txt")), -1);
    // A folder exists but cannot be read as a text, and gets the same answer as a missing file.
    EXPECT_EQ(fresh.readRadixa(CPath(folder.path())), -1);
    // Neither failed read may mark the database as valid.
    EXPECT_FALSE(fresh.IsValid());
    EXPECT_EQ(database.readRadixa(CPath(folder / L"missing.txt")), -1);
    // A failed read leaves the records of an earlier one in place.
    EXPECT_EQ(database.totalStrokes(0x4E00), 1);

    // An empty text is an empty database, read completely.
    EXPECT_EQ(parseText(fresh, folder.path(), ""), 0);
    // Validity comes from a completed read and not from having records, so the same object that
    // was invalid above is valid now.
    EXPECT_TRUE(fresh.IsValid());
    EXPECT_EQ(fresh.totalStrokes(0x4E00), -1);
}

TEST_F(RadixaTextParser, DumpWritesTheTablesAsText) {
    const std::string text = "U+4E00\tkRSUnicode\t1.0\nU+4E00\tkTotalStrokes\t1\n"
                             "U+4E01\tkRSUnicode\t2.1 3.4\nU+4E01\tkRSKorean\t5.6\n"
                             "U+4E01\tkRSTolvo_Japan1_6\tV+1300+1.2.3 C+1301+4.5.6\n"
                             "U+4E01\tkMandarin\tdīng zhēng\n"
                             "U+4E01\tkHanYu\t10015.030\n";
    ASSERT_EQ(parseText(database, folder.path(), text), 0);
    const auto dump = folder / L"dump.txt";
    // Mode 0 writes the text dump.
    ASSERT_EQ(database.write(CPath(dump), 0), 0);
    // The dump is not the input again. Code points are in lower case, the variant before the first
    // C+ is gone, and the readings stand on a line without code point or property name. The
    // kRHanYu lines come last, one for each record, with numbers unpadded: 10015.030 is volume 1,
    // page 15, position 3, flag 0 and gives 115.30, while a record without the property gives
    // 00.00.
    EXPECT_EQ(readText(dump), "U+4e00\tkRSUnicode\t1.0\n"
                              "U+4e00\tkTotalStrokes\t1\n"
                              "U+4e01\tkRSUnicode\t2.1 3.4\n"
                              "U+4e01\tkRSKorean\t5.6\n"
                              "U+4e01\tkRSTolvo_Japan1_6\tC+1301+4.5.6 \n"
                              "\n"
                              "dīng zhēng \n"
                              "U+4e00\tkRHanYu\t00.00\n"
                              "U+4e01\tkRHanYu\t115.30\n");
    // The folder in this path does not exist, so the file cannot be opened for writing.
    EXPECT_EQ(database.write(CPath(folder / L"no such folder" / L"dump.txt"), 0), -1);
}

// The dump writes C+ for the first entry and V+ for the one after it, even though the text gave C+
// to both.
TEST_F(RadixaTextParser, DumpNamesTheFirstEntryOfARecordC) {
    ASSERT_EQ(parseText(database, folder.path(), "U+4E00\tkRSTolvo_Japan1_6\tC+1300+1.2.3 C+1301+4.5.6\n"),
              0);
    const auto dump = folder / L"dump.txt";
    ASSERT_EQ(database.write(CPath(dump), 0), 0);
    // The empty line follows the entries even when the record has no readings.
    EXPECT_EQ(readText(dump),
              "U+4e00\tkRSTolvo_Japan1_6\tC+1300+1.2.3 V+1301+4.5.6 \n\nU+4e00\tkRHanYu\t00.00\n");
}

}  // namespace
