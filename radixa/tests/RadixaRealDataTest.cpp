/*
 * Checks the database against the host's real Unicode Han data instead of small made-up texts.
 * Scripts merge that data into one text and write down the answers they expect; the suite then
 * parses the text once, writes the binary form from it, and both cases read this shared result.
 * One case holds the parsed database against the expectation lines and the preference rule, the
 * other holds two readers of the binary form against the parsed database. Comparisons run to the
 * end and count their differences, so a broad fault shows its full size without flooding the log.
 */
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "testing/RadixaFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using namespace vintrel;
using radixa_testing::CPath;
using radixa_testing::describe;
using radixa_testing::pythonScript;
using radixa_testing::readings;
using testing_support::hostPath;
using testing_support::readFileBytes;

// The machine's Unicode Han database, merged into one text, with the answers an
// independent reader of the same text expects.
struct RealDatabase {
    // A stretch of code points, both ends included. The neighbours first - 1 and last + 1 are
    // expected to have no record, so two runs may never touch.
    struct Run {
        int first;
        int last;
    };

    // Declared first because the two paths below are built from it in their own initialisers, and
    // members are initialised in order of declaration.
    testing_support::TempDir folder{L"radixa-real"};
    std::filesystem::path merged = folder / L"unihan.txt";
    std::filesystem::path expectations = folder / L"expected.txt";
    std::vector<Run> runs;
    std::vector<std::string> expectedLines;

    // Runs both scripts as one shell command: && keeps the second from reading a text the first
    // failed to write, and the exit code covers both.
    bool prepare() {
        const auto result = testing_support::runHostTool(
            pythonScript("unihan_merge.py") + " " + hostPath(merged) + " && " +
            pythonScript("unihan_expect.py") + " " + hostPath(merged) + " " + hostPath(expectations));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        std::ifstream in(expectations, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            unsigned first = 0, last = 0;
            // A line such as "run 4E00 4E05" converts both numbers and becomes a run. Any other
            // line is kept unchanged, because it is later compared as a whole string.
            if (std::sscanf(line.c_str(), "run %X %X", &first, &last) == 2) {
                runs.push_back({static_cast<int>(first), static_cast<int>(last)});
                continue;
            }
            expectedLines.push_back(line);
        }
        // The lower bound keeps a short or empty expectation file from passing: the comparisons
        // loop over these lines and would find no difference among none.
        return result.exitCode == 0 && expectedLines.size() > 90000;
    }
};

// An empty list gives an empty string, which answerLine turns into an empty field after its tab.
std::string join(const std::vector<std::string>& tokens) {
    std::string text;
    for (const auto& token : tokens) text += (text.empty() ? "" : " ") + token;
    return text;
}

// The database's answers in the shape of one expectation line.
std::string answerLine(const RadixaMgr& database, int codePoint) {
    char buffer[128];
    // The second pair is asked for only when there are exactly two values; otherwise it is written
    // as -1 -1, so the number of columns stays the same.
    const bool twoValues = database.getNumVals(codePoint, kRSUnicode) == 2;
    // Preset to -1 so that the columns show -1 if the call stores nothing.
    int volume = -1, page = -1, position = -1, virtualFlag = -1;
    database.getkHanYuData(static_cast<unsigned>(codePoint), &volume, &page, &position, &virtualFlag);
    // Columns and separators must match the expectation script exactly, since the lines are
    // compared as text: tabs part the groups, spaces part the numbers within a group.
    std::snprintf(buffer, sizeof buffer, "%X\t%d\t%d %d\t%d\t%d %d\t%d %d\t%d %d %d %d", codePoint,
                  database.totalStrokes(codePoint), database.radix(codePoint, kRSUnicode, 0),
                  database.stroke(codePoint, kRSUnicode, 0), database.getNumVals(codePoint, kRSUnicode),
                  twoValues ? database.radix(codePoint, kRSUnicode, 1) : -1,
                  twoValues ? database.stroke(codePoint, kRSUnicode, 1) : -1,
                  database.radix(codePoint, kRSKangXi, 0), database.stroke(codePoint, kRSKangXi, 0), volume,
                  page, position, virtualFlag);
    std::string line = buffer;
    // The order of these properties is the order of the last four columns of an expectation line.
    for (const auto prop : {kHanyuPinlu, kJapaneseKun, kJapaneseOn, kMandarin}) {
        line += "\t" + join(readings(database, codePoint, prop));
    }
    return line;
}

// Compares every expectation line; reports the first few differences.
void expectAnswers(const RadixaMgr& database, const RealDatabase& real) {
    int differences = 0;
    for (const auto& expected : real.expectedLines) {
        // The field before the first tab is the code point in hexadecimal, so "4E00" becomes
        // 19968. A line that does not start with a number makes stoul throw.
        const int codePoint =
            static_cast<int>(std::stoul(expected.substr(0, expected.find('\t')), nullptr, 16));
        const std::string actual = answerLine(database, codePoint);
        if (actual == expected) continue;
        // The counter goes on past ten, so the check after the loop still reports the true total.
        if (++differences <= 10) ADD_FAILURE() << "expected " << expected << "\n  answered " << actual;
    }
    EXPECT_EQ(differences, 0);
    for (const auto& run : real.runs) {
        EXPECT_EQ(database.totalStrokes(run.first - 1), -1) << std::hex << run.first;
        // -1 means that there is no record at all; a record that merely lacks readings answers 0
        // here.
        EXPECT_EQ(database.getNumVals(run.last + 1, kMandarin), -1) << std::hex << run.last;
    }
}

// The preferred form answers radical and strokes from one source: the first of
// the default preference that has the code point (its radical, never -1, tells
// presence), even where that source's additional strokes are -1.
void expectPreferredSourceAnswers(const RadixaMgr& database, const RealDatabase& real) {
    // The order decides: a code point found in both kRSKanWa and kRSUnicode is answered from
    // kRSKanWa. It has to equal the order the library uses when no property is named.
    const radixaPropT preference[] = {kRSTolvoJapan1_6, kRSJapanese, kRSKorean, kRSKanWa, kRSKangXi, kRSUnicode};
    int negative = 0, differences = 0;
    for (const auto& expected : real.expectedLines) {
        const int codePoint =
            static_cast<int>(std::stoul(expected.substr(0, expected.find('\t')), nullptr, 16));
        int radical = -1, strokes = -1;
        for (const radixaPropT source : preference) {
            if (database.radix(codePoint, source, 0) == -1) continue;
            radical = database.radix(codePoint, source, 0);
            strokes = database.stroke(codePoint, source, 0);
            break;
        }
        // Counts the code points that can tell this rule from one that looks for strokes in a
        // later source. Without any of them the comparison would prove nothing about it, hence the
        // last check below.
        if (radical != -1 && strokes == -1) ++negative;
        // Without a property the database picks the source itself. Where no source has the code
        // point, both answers must be -1.
        if (database.radix(codePoint, 0) == radical && database.stroke(codePoint, 0) == strokes) continue;
        if (++differences <= 10)
            ADD_FAILURE() << std::hex << codePoint << std::dec << ": expected " << radical << "." << strokes
                          << ", answered " << database.radix(codePoint, 0) << "." << database.stroke(codePoint, 0);
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(negative, 0) << "no code point of the database has -1 additional strokes in its preferred source";
}

// The merged text, its expectations, the database parsed from it and the
// binary form it wrote, made once for the suite: the merge, the independent
// reading and the parse of the whole database are the costliest steps, and no
// case changes what they made.
class RadixaRealData : public ::testing::Test {
protected:
    // real has to stay ahead of binary, whose initialiser uses the folder in it.
    struct Shared {
        RealDatabase real;
        RadixaMgr parsed;
        std::filesystem::path binary = real.folder / L"unihan.rdx";
        bool ready = false;
    };

    // The test framework calls this once, before the first case. An early return leaves ready
    // false, which makes SetUp fail the cases.
    static void SetUpTestSuite() {
        shared = std::make_unique<Shared>();
        Shared& made = *shared;
        if (!made.real.prepare()) return;
        EXPECT_EQ(made.parsed.readRadixa(CPath(made.real.merged)), 0);
        // Mode 1 writes the binary form; mode 0 would write a text dump.
        EXPECT_EQ(made.parsed.write(CPath(made.binary), 1), 0);
        // EXPECT records a failure and goes on, so this asks afterwards whether any step above,
        // prepare included, has failed.
        made.ready = !::testing::Test::HasFailure();
    }
    static void TearDownTestSuite() { shared.reset(); }

    // A fatal failure here keeps the test body from running, which is why the cases use shared
    // without checking it.
    void SetUp() override { ASSERT_TRUE(shared && shared->ready) << "the suite's database was not made"; }

    static std::unique_ptr<Shared> shared;
};

std::unique_ptr<RadixaRealData::Shared> RadixaRealData::shared;

TEST_F(RadixaRealData, ParsedDatabaseAnswersLikeAnIndependentReader) {
    const RealDatabase& real = shared->real;
    const RadixaMgr& database = shared->parsed;
    ASSERT_TRUE(database.IsValid());
    expectAnswers(database, real);
    expectPreferredSourceAnswers(database, real);

    // Spot checks that do not lean on the script: U+4E2C carries two Unicode values, 90.0 and 90'.0.
    EXPECT_EQ(database.getNumVals(0x4E2C, kRSUnicode), 2);
    // Index 1 is the second value; the apostrophe in 90' is not part of the number, so the radical
    // is plain 90.
    EXPECT_EQ(database.radix(0x4E2C, kRSUnicode, 1), 90);
    EXPECT_EQ(database.totalStrokes(0x4E00), 1);
    EXPECT_EQ(database.radix(0x4E00, 0), 1);

    // The block structure, judged on the binary form by its own reader.
    const auto check = testing_support::runHostTool(pythonScript("radixa_binary_check.py") + " " +
                                                    hostPath(shared->binary) + " " + hostPath(real.merged));
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_F(RadixaRealData, BinaryFormAnswersLikeTheParsedText) {
    const RealDatabase& real = shared->real;
    const RadixaMgr& parsed = shared->parsed;
    const auto& binary = shared->binary;

    RadixaMgr fromFile;
    ASSERT_EQ(fromFile.readRadixaBinary(CPath(binary)), 0);
    // Declared ahead of fromBuffer and therefore destroyed after it.
    std::string bytes = readFileBytes(binary);
    RadixaMgr fromBuffer;
    // The buffer reader answers the number of bytes it took, not 0 as the file reader does.
    // Equality with the size shows that nothing was left over.
    ASSERT_EQ(fromBuffer.readRadixaBinaryBuf(bytes.data(), static_cast<unsigned>(bytes.size())),
              bytes.size());
    EXPECT_TRUE(fromFile.VersionCheck(1, 3));
    EXPECT_TRUE(fromBuffer.IsValid());

    expectAnswers(fromFile, real);
    int differences = 0;
    for (const auto& run : real.runs) {
        // Goes one code point past each end so that absent ones are compared too: a run 4E00 to
        // 4E05 checks 4DFF to 4E06, eight in all.
        for (int codePoint = run.first - 1; codePoint <= run.last + 1; ++codePoint) {
            const std::string expected = describe(parsed, codePoint);
            if (describe(fromFile, codePoint) != expected || describe(fromBuffer, codePoint) != expected) {
                if (++differences <= 10) ADD_FAILURE() << "differs at " << std::hex << codePoint;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
