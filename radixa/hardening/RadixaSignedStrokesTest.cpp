// Additional-stroke counts below zero (a radical drawn with fewer strokes than
// its standard form, "96.-1") answer as the negative numbers they are, from the
// text and from both readers of the binary form.
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "testing/RadixaFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace vintrel;
using radixa_testing::CPath;
using radixa_testing::parseText;

// Radical-stroke values with negative counts are sent through parsing, the binary form and the
// text dump, and must come out unchanged. The first test fills a fresh database through each
// reader in turn and holds it against one table of expected answers. The others parse small texts
// of their own, one to query by source preference and one to look at the dump. The text here mixes
// counts from -2 to 127, so a change in how a pair is packed has to keep both signs.
const char* const kText = "U+5DDC\tkRSUnicode\t47.-1\nU+5DDC\tkRSKangXi\t47.-1\n"
                          "U+738B\tkRSUnicode\t96.-1\nU+738B\tkRSKangXi\t96.-1\nU+738B\tkTotalStrokes\t4\n"
                          "U+8002\tkRSUnicode\t125.-2 125'.-2\nU+8002\tkRSKangXi\t125.-2\n"
                          "U+8003\tkRSUnicode\t125.2\nU+8003\tkRSKangXi\t125.127\n";

// `n` picks among the values a source gives for one code point, counted from 0.
struct Expected {
    int codePoint;
    radixaPropT source;
    int n;
    int radical;
    int strokes;
};

// U+8002 has two kRSUnicode values. The second, 125'.-2, is parsed with the apostrophe format and
// answers as radical 125 and count -2, just like the first.
const Expected kExpected[] = {
    {0x5DDC, kRSUnicode, 0, 47, -1}, {0x5DDC, kRSKangXi, 0, 47, -1},   {0x738B, kRSUnicode, 0, 96, -1},
    {0x738B, kRSKangXi, 0, 96, -1},  {0x8002, kRSUnicode, 0, 125, -2}, {0x8002, kRSUnicode, 1, 125, -2},
    {0x8002, kRSKangXi, 0, 125, -2}, {0x8003, kRSUnicode, 0, 125, 2},  {0x8003, kRSKangXi, 0, 125, 127},
};

class RadixaSignedStrokes : public ::testing::Test {
protected:
    testing_support::TempDir folder{L"radixa-signed"};
};

TEST_F(RadixaSignedStrokes, NegativeCountsAnswerNegativeFromTextAndBothBinaryReaders) {
    RadixaMgr parsed;
    ASSERT_EQ(parseText(parsed, folder.path(), kText), 0);
    const auto binary = folder / L"signed.rdx";
    ASSERT_EQ(parsed.write(CPath(binary), 1), 0);
    // Not const, because readRadixaBinaryBuf takes a pointer to plain char.
    std::string bytes = testing_support::readFileBytes(binary);

    // The readers report success differently: the text and file readers return 0, the buffer
    // reader the length of the buffer. Each lambda turns its own result into a bool so that one
    // loop can serve them all.
    const std::pair<const char*, std::function<bool(RadixaMgr&)>> readers[] = {
        {"text", [&](RadixaMgr& database) { return parseText(database, folder.path(), kText) == 0; }},
        {"binary file", [&](RadixaMgr& database) { return database.readRadixaBinary(CPath(binary)) == 0; }},
        {"binary buffer",
         [&](RadixaMgr& database) {
             const auto length = static_cast<unsigned>(bytes.size());
             return database.readRadixaBinaryBuf(bytes.data(), length) == length;
         }},
    };
    for (const auto& [name, read] : readers) {
        SCOPED_TRACE(name);
        // A new database for each reader, so that records from an earlier one cannot answer for
        // it.
        RadixaMgr database;
        ASSERT_TRUE(read(database));
        for (const Expected& e : kExpected) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << e.codePoint << " source " << e.source << " n " << e.n);
            // The radical is checked along with the count because a count of -1 looks the same as
            // the answer for a missing value.
            EXPECT_EQ(database.radix(e.codePoint, e.source, e.n), e.radical);
            EXPECT_EQ(database.stroke(e.codePoint, e.source, e.n), e.strokes);
        }
        EXPECT_EQ(database.totalStrokes(0x738B), 4);
    }
}

// The preferred form answers from the first source that has the code point,
// even when that source's count is -1; it never falls through to a later one.
TEST_F(RadixaSignedStrokes, ThePreferredSourceAnswersItsNegativeCountRatherThanALaterSource) {
    RadixaMgr database;
    ASSERT_EQ(parseText(database, folder.path(),
                        "U+738B\tkRSUnicode\t96.0\nU+738B\tkRSKangXi\t96.-1\n"
                        "U+5DDC\tkRSUnicode\t47.-1\nU+5DDC\tkRSKangXi\t48.3\n"
                        "U+8003\tkRSUnicode\t125.2\n"),
              0);
    struct Case {
        int codePoint;
        radixaPropT first, second;
        int radical, strokes;
    };
    // In the first row kRSKangXi holds 96.-1 and kRSUnicode 96.0. Code that took the count -1 for
    // "no value" would go on to kRSUnicode and answer 0 instead of -1.
    const Case cases[] = {
        {0x738B, kRSKangXi, kRSUnicode, 96, -1},
        {0x738B, kRSUnicode, kRSKangXi, 96, 0},
        {0x5DDC, kRSUnicode, kRSKangXi, 47, -1},
        {0x5DDC, kRSKangXi, kRSUnicode, 48, 3},
        {0x8003, kRSKangXi, kRSUnicode, 125, 2},  // the first has no value: the second answers
        {0x4E00, kRSKangXi, kRSUnicode, -1, -1},  // in no source
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.codePoint << " " << c.first << " then " << c.second);
        // The remaining slots are kSkipSource, so the answer rests on the two sources the case
        // names.
        radixaPropT preference[] = {c.first, c.second, kSkipSource, kSkipSource, kSkipSource, kSkipSource};
        database.setRadixStrokeSourcePref(preference);
        // The overloads without a source follow the preference just set, so the order of these
        // calls matters.
        EXPECT_EQ(database.radix(c.codePoint, 0), c.radical);
        EXPECT_EQ(database.stroke(c.codePoint, 0), c.strokes);
    }
}

TEST_F(RadixaSignedStrokes, TheDumpWritesNegativeCountsAsTheTextDoes) {
    RadixaMgr database;
    ASSERT_EQ(
        parseText(database, folder.path(), "U+738B\tkRSUnicode\t96.-1\nU+8002\tkRSUnicode\t125.-2 125.-2\n"),
        0);
    const auto dump = folder / L"dump.txt";
    ASSERT_EQ(database.write(CPath(dump), 0), 0);
    const std::string text = radixa_testing::readText(dump);
    // The dump prints code points with %x, so the digits come back in lower case although the text
    // had U+738B.
    EXPECT_NE(text.find("U+738b\tkRSUnicode\t96.-1\n"), std::string::npos) << text;
    // The second value stands last in the record's pairs and is written after a space on the line
    // of the first.
    EXPECT_NE(text.find("U+8002\tkRSUnicode\t125.-2 125.-2\n"), std::string::npos) << text;
}

}  // namespace
