// tsread --recovery over generated documents whose table cannot be read from a
// record on: the storage walker confirms the damage, and the recovery reader
// shows the tables cut where plain tsread shows them whole.
#include "support/TempDir.h"
#include "testing/ReaderTestFiles.h"
#include "testing/TsreadRun.h"
#include "tsfixture/FixtureWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using testing_support::TempDir;
using tsread_testing::generate;
using tsread_testing::linesOf;
using tsread_testing::tsread;

TEST(TsreadRecovery, AnUnreadableChunkCutsItsTableAndEveryTableReadAfterIt) {
    TempDir dir(L"tsreadrecovery");
    const auto document = generate(dir, R"(
layout 7J
table 24
record fill=0x24
table 26
record count=600 fill=0x11
unreadable-from 300
table 27
record count=5 fill=0x41
)");
    const std::string verdict = reader_testing::walkMainStream(document).output;
    EXPECT_NE(verdict.find("fault: table 1 chunk"), std::string::npos) << verdict;
    EXPECT_NE(verdict.find("passes the end of space"), std::string::npos) << verdict;

    const std::string plain = tsread(dir, document, L"");
    const std::string recovered = tsread(dir, document, L"--recovery");
    EXPECT_EQ(linesOf(plain, "table"), (std::vector<std::string>{"table 0 class 24 size 2474 count 1",
                                                                 "table 1 class 26 size 40 count 600",
                                                                 "table 2 class 27 size 24 count 5"}));
    // The 600 stories lie in three chunks of 200: the second cannot be read,
    // and after it the storage library loads no chunk of the document.
    EXPECT_EQ(linesOf(recovered, "table"), (std::vector<std::string>{"table 0 class 24 size 2474 count 1",
                                                                     "table 1 class 26 size 40 count 200",
                                                                     "table 2 class 27 size 24 count 0"}));
    EXPECT_EQ(linesOf(recovered, "cut"),
              (std::vector<std::string>{"cut 1 count 200 of 600", "cut 2 count 0 of 5"}));
    // The server read the whole document without dying, so it is read in process.
    EXPECT_EQ(linesOf(recovered, "reader"), std::vector<std::string>{"reader in-process"});
    // The publication of 0x24 bytes names no sound table: its repair adds
    // tables behind the stored three, and none of the stored ones is replaced.
    for (const auto& line : linesOf(recovered, "synthetic"))
        EXPECT_GE(std::stoi(line.substr(std::string("synthetic ").size())), 3) << line;
    EXPECT_EQ(linesOf(recovered, "format"), linesOf(plain, "format"));

    // Plain tsread cannot read the stories at all; the recovery reader serves
    // the 200 it kept, each behind its RID (the story validator repairs the
    // 0x11 bytes before it).
    EXPECT_EQ(linesOf(tsread(dir, document, L"--records 1"), "records"),
              std::vector<std::string>{"records 1 status 0x00005047"});
    const auto recoveredStories = linesOf(tsread(dir, document, L"--recovery --records 1"), "records");
    ASSERT_EQ(recoveredStories.size(), 1u);
    const std::string stories = recoveredStories[0].substr(std::string("records 1 ").size());
    ASSERT_EQ(stories.size(), 200u * 80);
    char rid[9];
    for (uint32_t i = 1; i <= 200; ++i) {
        std::snprintf(rid, sizeof rid, "%02x%02x%02x%02x", i & 0xFF, i >> 8 & 0xFF, 0, 0);
        EXPECT_EQ(stories.substr(i * 80 - 8, 8), rid) << i;
    }
}

// The root chunk of a one-chunk table is checked when the table is checked
// out, so the table cannot even be described; the publication, read after
// every table was described, is cut to nothing.
TEST(TsreadRecovery, ABrokenOneChunkTableIsLostWithEveryChunkReadAfterItInEveryVersion) {
    TempDir dir(L"tsreadrecoveryone");
    for (const char* versions : {"saved", "committed", "both"}) {
        const auto document = generate(dir, std::string("layout 7J\nversions ") + versions + R"(
table 24
record fill=0x24
table 27
record count=5 fill=0x27
unreadable-from 2
)");
        const auto verdict = reader_testing::walkMainStream(document);
        if (std::string(versions) != "committed") {
            EXPECT_NE(verdict.output.find("fault: table 1: chunk at"), std::string::npos) << verdict.output;
        }
        EXPECT_EQ(linesOf(tsread(dir, document, L""), "table"),
                  std::vector<std::string>{"table 0 class 24 size 2474 count 1"})
            << versions;
        const std::string recovered = tsread(dir, document, L"--recovery");
        EXPECT_EQ(linesOf(recovered, "table"), std::vector<std::string>{"table 0 class 24 size 2474 count 0"})
            << versions;
        EXPECT_EQ(linesOf(recovered, "cut"), std::vector<std::string>{"cut 0 count 0 of 1"}) << versions;
    }
}

TEST(TsreadRecovery, TheGeneratorRefusesToBreakARecordTheTableLacks) {
    TempDir dir(L"tsreadrecoveryrefused");
    EXPECT_THROW(generate(dir, "layout 7J\ntable 24\nrecord\ntable 27\nrecord count=5\nunreadable-from 5\n"),
                 tsfixture::FixtureError);
    EXPECT_THROW(generate(dir, "layout 7J\ntable 24\nrecord\ntable 27\nunreadable-from 0\n"),
                 tsfixture::FixtureError);
}

}  // namespace
