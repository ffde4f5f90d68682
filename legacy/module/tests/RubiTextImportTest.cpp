// A Japanese document's rubi runs imported whole through the reader linked
// in: their texts reach the framework as the Shift-JIS bytes stored.
#include "MemoryImport.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "tsfixture/FixtureParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace memory_import;

// The bytes of a dumped string value: `string s32 "..."` with \xNN escapes.
std::string dumpedBytes(const std::string& answer) {
    // The outermost quotes bound the value, so an escaped quote inside it does not end it early.
    const auto open = answer.find('"');
    const auto close = answer.rfind('"');
    std::string bytes;
    // With no quote at all, or a single one found by both searches, the result is empty, and the
    // test stops on that.
    if (open == std::string::npos || close <= open) return bytes;
    for (size_t i = open + 1; i < close; ++i) {
        if (answer[i] == '\\' && i + 3 < close + 1 && answer[i + 1] == 'x') {
            // An escape such as \x82 becomes the one byte 0x82; the three added below and the
            // loop's own step pass its four characters.
            bytes.push_back(static_cast<char>(std::stoi(answer.substr(i + 2, 2), nullptr, 16)));
            i += 3;
            continue;
        }
        // Another escape loses its backslash and keeps the character after it, so \" gives a
        // quote.
        if (answer[i] == '\\' && i + 1 < close) ++i;
        bytes.push_back(answer[i]);
    }
    return bytes;
}

TEST(RubiTextImport, DecodesAsShiftJisToTheRubiMeant) {
    // Run lengths count bytes: the eight two-byte characters make 16, and the four sub-text
    // lengths, 2 + 4 + 2 + 8, add up to the same 16.
    const tsfixture::FixtureDocument described = tsfixture::parseFixture(R"(
layout 7J
publication
set stories storyList
table 26 label=storyList
record named rid=0x61
set holes holes
set text text
set characterRuns characterRuns
set paragraphRuns paragraphRuns
set subTexts subTexts
table 27 label=holes
table 13 label=text
bytes-sjis "月曜日に本を読む"
table 28 label=characterRuns
record named
set length 16
set size 200
table 11 label=paragraphRuns
record named
set length 16
table 50 label=subTexts
record named
set length 2
set kind 1
set count 1
set characters "\x82\xc2\x82\xab"
record named
set length 4
record named
set length 2
set kind 1
set count 1
set characters "\x82\xd9\x82\xf1"
record named
set length 8
)");
    const std::string dump = importDocument(
        new recovery_testing::MemoryTSReader(memoryTables(tsfixture::tableContents(described))));
    const testing_support::TempDir folder(L"rubi");
    const struct {
        const char* run;
        const char* meant;
    } cases[] = {{"RubiRun#1", "つき"}, {"RubiRun#2", "ほん"}};
    for (const auto& c : cases) {
        const std::string bytes = dumpedBytes(answerOf(dump, c.run, "GetText"));
        ASSERT_FALSE(bytes.empty()) << c.run << "\n" << dump;
        const auto saved = folder.path() / L"rubi.bin";
        // The bytes go through a file, which keeps raw Shift-JIS off the command line.
        testing_support::writeFileBytes(saved, bytes);
        const auto decoded =
            testing_support::runHostTool("iconv -f SHIFT_JIS -t UTF-8 " + testing_support::hostPath(saved));
        // iconv ends with an error on a sequence that is not valid Shift-JIS, so broken bytes stop
        // here, before the comparison in UTF-8.
        ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
        EXPECT_EQ(decoded.output, c.meant) << c.run;
    }
    EXPECT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << dump;
}

}  // namespace
