// tsread --recovery over a generated document whose names the validators
// repair: what tsread shows of the repaired records and of the patches.
#include "support/FileBytes.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "testing/TsreadRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::projectSourceDir;
using testing_support::TempDir;
using tsread_testing::generate;
using tsread_testing::linesOf;
using tsread_testing::tsread;

// The TID of the table the recovery made for the class, or empty.
std::string syntheticTable(const std::string& recovered, int tableClass) {
    const std::string suffix = " class " + std::to_string(tableClass);
    for (const std::string& line : linesOf(recovered, "synthetic"))
        if (line.size() > suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            return line.substr(std::string("synthetic ").size(), line.size() - suffix.size() - 10);
    ADD_FAILURE() << "no table of class " << tableClass << " was made";
    return {};
}

// The records of a table after the recovery, in hexadecimal.
std::string recordsOf(const TempDir& dir, const std::filesystem::path& document, const std::string& tid) {
    const std::string option = "--recovery --records " + tid;
    const auto lines = linesOf(tsread(dir, document, std::wstring(option.begin(), option.end())), "records");
    return lines.empty() ? std::string() : lines[0].substr(("records " + tid + " ").size());
}

std::string hexOf(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

TEST(TsreadValidators, DuplicateNamesAreRenamedAndPatched) {
    TempDir dir(L"tsreadvalidators");
    // A two-colour table with a duplicate name, the publication's colour
    // field naming the layer table, and layers of one name.
    const auto document = generate(dir, R"(
layout 7J
table 24
record
u16 16 layers
table 21 label=colours
record
text 0 32 "Red"
record
text 0 32 "Red"
table 49 label=layers
record rid=7
text 0 32 "Layer"
record rid=8
text 0 32 "Layer"
record rid=9
text 0 32 "Other"
)");
    const std::string plain = tsread(dir, document, L"--records 1");
    const std::string recovered = tsread(dir, document, L"--recovery --records 1");
    // The publication's colour field now names the colour table, which takes
    // the default colours it lacks behind its own two.
    const auto patched = linesOf(recovered, "patched");
    for (const std::string line :
         {"patched 0 rix 0 to 0", "patched 1 rix 1 to 1", "patched 1 rix 2 to 3", "patched 2 rix 1 to 1"})
        EXPECT_NE(std::find(patched.begin(), patched.end(), line), patched.end()) << line;
    EXPECT_TRUE(linesOf(recovered, "cut").empty());

    // The second colour is "Red1", the rest of its bytes as they were.
    const auto plainRecords = linesOf(plain, "records");
    const auto recoveredRecords = linesOf(recovered, "records");
    ASSERT_EQ(plainRecords.size(), 1u);
    ASSERT_EQ(recoveredRecords.size(), 1u);
    const std::string prefix = "records 1 ";
    const std::string first = plainRecords[0].substr(prefix.size(), 420);
    EXPECT_EQ(recoveredRecords[0].substr(prefix.size(), 420), first);
    const std::string second = recoveredRecords[0].substr(prefix.size() + 420, 420);
    EXPECT_EQ(second.substr(0, 10), hexOf(std::string("Red1\0", 5)));
    EXPECT_EQ(second.substr(10), plainRecords[0].substr(prefix.size() + 430, 410));

    const std::string layers = linesOf(tsread(dir, document, L"--recovery --records 2"), "records").at(0);
    EXPECT_EQ(layers.substr(prefix.size() + 92, 14), hexOf(std::string("Layer1\0", 7)));
}

TEST(TsreadValidators, APublicationWithoutPageRectanglesGetsFacingLetterPages) {
    TempDir dir(L"tsreadpublication");
    const auto document = generate(dir, R"(
layout 7J
table 24
record
)");
    const std::string record = linesOf(tsread(dir, document, L"--recovery --records 0"), "records")
                                   .at(0)
                                   .substr(std::string("records 0 ").size());
    // Flags: double-sided facing pages.
    EXPECT_EQ(record.substr(0, 4), "0300");
    // Left page -12240, -7920, 0, 7920; right page 0, -7920, 12240, 7920.
    EXPECT_EQ(record.substr(56 * 2, 32), "30d010e10000f01e000010e1d02ff01e");
}

TEST(TsreadValidators, PagesPastTheLimitAndRunsThatMissOrPassTheTextAreRepaired) {
    TempDir dir(L"tsreadstories");
    // A story of 100 characters without character runs and with paragraph
    // runs of 60 characters each, and 1200 pages.
    const auto document = generate(dir, R"(
layout 7J
table 24
record
u16 2 pages
u16 12 objects
u16 6 stories
table 5 label=pages
record count=1200
table 25 label=objects
record
table 26 label=stories
record
u16 0 holes
u16 4 text
u16 6 65535
u16 8 paragraphs
u16 10 0
u16 16 0
table 27 label=holes
table 13 label=text
record count=100 fill=0x41
table 11 label=paragraphs
record
u16 0 60
record
u16 0 60
record
u16 0 60
)");
    const std::string recovered = tsread(dir, document, L"--recovery --records 6");
    const auto cuts = linesOf(recovered, "cut");
    for (const std::string line : {"cut 1 count 999 of 1200", "cut 6 count 2 of 3"})
        EXPECT_NE(std::find(cuts.begin(), cuts.end(), line), cuts.end()) << line;
    // The paragraph runs end with the text: 60 and 40.
    const std::string runs = linesOf(recovered, "records").at(0).substr(std::string("records 6 ").size());
    ASSERT_EQ(runs.size(), 2u * 92 * 2);
    EXPECT_EQ(runs.substr(0, 4), "3c00");
    EXPECT_EQ(runs.substr(184, 4), "2800");
    // The story's character runs are a new table of one run over the whole text.
    const std::string made = recordsOf(dir, document, syntheticTable(recovered, 28));
    EXPECT_EQ(made.size(), 38u * 2);
    EXPECT_EQ(made.substr(0, 4), "6400");
}

TEST(TsreadValidators, AStoryPastOneRunsReachWithoutCharacterRunsGetsTwo) {
    TempDir dir(L"tsreadlongstory");
    // 70,000 characters: one run cannot cover them, so the runs made for the
    // story are 65535 and 4465 characters long, and its three paragraph runs
    // of 65535 are cut after the run that completes the text.
    const auto document =
        generate(dir, testing_support::readFileBytes(std::filesystem::path(projectSourceDir()) /
                                                     "tools/tsfixture/examples/repairs-7J.tsfx"));
    const std::string recovered = tsread(dir, document, L"--recovery --records 5");
    const auto cuts = linesOf(recovered, "cut");
    for (const std::string line : {"cut 1 count 999 of 1200", "cut 5 count 2 of 3"})
        EXPECT_NE(std::find(cuts.begin(), cuts.end(), line), cuts.end()) << line;
    const std::string paragraphs =
        linesOf(recovered, "records").at(0).substr(std::string("records 5 ").size());
    ASSERT_EQ(paragraphs.size(), 2u * 92 * 2);
    EXPECT_EQ(paragraphs.substr(92 * 2, 4), "7111");
    const std::string runs = recordsOf(dir, document, syntheticTable(recovered, 28));
    ASSERT_EQ(runs.size(), 2u * 38 * 2);
    EXPECT_EQ(runs.substr(0, 4), "ffff");
    EXPECT_EQ(runs.substr(38 * 2, 4), "7111");
}

}  // namespace
