// The text dump ends every record's line, so that no record is glued onto the
// next and the dump of a database of several blocks reads back.
#include "support/TempDir.h"
#include "testing/RadixaFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace vintrel;
using radixa_testing::CPath;
using radixa_testing::parseText;
using radixa_testing::readText;

// Two blocks, U+4E00-4E01 and U+4E05, with readings and dictionary positions.
const char* const kText = "U+4E00\tkRSUnicode\t1.0\nU+4E00\tkTotalStrokes\t1\nU+4E00\tkMandarin\tyī\n"
                          "U+4E00\tkJapaneseOn\tICHI ITSU\nU+4E00\tkHanYu\t10001.010\n"
                          "U+4E01\tkRSUnicode\t1.1\nU+4E01\tkTotalStrokes\t2\nU+4E01\tkHanYu\t10001.040\n"
                          "U+4E05\tkRSUnicode\t1.4\nU+4E05\tkRSKangXi\t1.4\n"
                          "U+4E05\tkRSTolvo_Japan1_6\tC+1300+1.1.4\nU+4E05\tkMandarin\tyú\n";

class RadixaTextDumpLines : public ::testing::Test {
protected:
    testing_support::TempDir folder{L"radixa-dump"};
};

TEST_F(RadixaTextDumpLines, EveryRecordEndsItsLineAndTheLabelsStay) {
    RadixaMgr database;
    ASSERT_EQ(parseText(database, folder.path(), kText), 0);
    const auto dump = folder / L"dump.txt";
    ASSERT_EQ(database.write(CPath(dump), 0), 0);
    // Each block gives its radical-stroke lines, then its readings, then its positions. Readings
    // follow the property order, so the kJapaneseOn values precede the kMandarin one although the
    // text names them the other way round. The blank line belongs to U+4E01, which has no
    // readings. The position 10001.010 is read as volume 1, page 1, place 1 and flag 0, and is
    // written 11.10; U+4E05 has none and shows zeros.
    EXPECT_EQ(readText(dump), "U+4e00\tkRSUnicode\t1.0\n"
                              "U+4e00\tkTotalStrokes\t1\n"
                              "U+4e01\tkRSUnicode\t1.1\n"
                              "U+4e01\tkTotalStrokes\t2\n"
                              "ICHI ITSU yī \n"
                              "\n"
                              "U+4e00\tkRHanYu\t11.10\n"
                              "U+4e01\tkRHanYu\t11.40\n"
                              "U+4e05\tkRSUnicode\t1.4\n"
                              "U+4e05\tkRSKangXi\t1.4\n"
                              "U+4e05\tkRSTolvo_Japan1_6\tC+1300+1.1.4 \n"
                              "yú \n"
                              "U+4e05\tkRHanYu\t00.00\n");
}

// Only these lines can return: the parser skips the reading lines, which do not begin with "U+",
// and finds no known property in kRHanYu.
TEST_F(RadixaTextDumpLines, TheDumpOfSeveralBlocksReadsBackItsRadicalStrokeLines) {
    RadixaMgr database;
    ASSERT_EQ(parseText(database, folder.path(), kText), 0);
    const auto dump = folder / L"dump.txt";
    ASSERT_EQ(database.write(CPath(dump), 0), 0);

    std::istringstream lines(readText(dump));
    for (std::string line; std::getline(lines, line);) {
        // The search starts at index 1 to pass over the line's own "U+"; on an empty line it
        // simply finds nothing.
        EXPECT_EQ(line.find("U+", 1), std::string::npos) << "two records on one line: " << line;
    }

    RadixaMgr readBack;
    ASSERT_EQ(readBack.readRadixa(CPath(dump)), 0);
    for (const int codePoint : {0x4E00, 0x4E01, 0x4E05}) {
        SCOPED_TRACE(testing::Message() << std::hex << codePoint);
        // Not every code point has every source, and a missing one has to give the same answer
        // from both databases.
        for (const radixaPropT source : {kRSUnicode, kRSKangXi, kRSTolvoJapan1_6}) {
            EXPECT_EQ(readBack.radix(codePoint, source, 0), database.radix(codePoint, source, 0));
            EXPECT_EQ(readBack.stroke(codePoint, source, 0), database.stroke(codePoint, source, 0));
        }
        EXPECT_EQ(readBack.totalStrokes(codePoint), database.totalStrokes(codePoint));
        EXPECT_EQ(readBack.getTolvoCID(codePoint, 0), database.getTolvoCID(codePoint, 0));
    }
    // The way back from a CID is filled while entries are parsed, so this shows that the dumped
    // C+1300+1.1.4 was read as an entry again.
    EXPECT_EQ(readBack.getUTF32ForCID(1300), 0x4E05);
}

}  // namespace
