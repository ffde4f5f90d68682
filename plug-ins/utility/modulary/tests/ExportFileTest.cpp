// The export file and the plug-in list as text.
#include "text/ExportFile.h"

#include "text/PluginListCsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace modulary::text;

namespace {

// Records what the importer hands over.
struct RecordingSink final : ConfigImporterSink {
    // The name is recorded before the answer is given, so a set that the sink refuses still
    // appears in the list.
    bool BeginConfig(const std::string& name) override {
        sets.push_back({name, {}});
        return !refuse;
    }
    // Relies on a set having begun, since back() on an empty list is undefined. Only the number is
    // handed over, so the path is left empty.
    void AddDisabled(std::uint32_t id) override { sets.back().disabled.push_back({id, ""}); }
    // Keeps both the number of calls and the last outcome, so a test can tell a missing or
    // repeated call from a wrong result.
    void Finish(bool succeeded) override {
        ++finished;
        result = succeeded;
    }
    std::vector<ExportedSet> sets;
    bool refuse = false;
    int finished = 0;
    bool result = false;
};

// Reduces a set to its numbers, in file order, for comparing with what was written; the paths
// never reach the sink.
std::vector<std::uint32_t> idsOf(const ExportedSet& set) {
    std::vector<std::uint32_t> ids;
    for (const auto& plugin : set.disabled) ids.push_back(plugin.id);
    return ids;
}

}  // namespace

TEST(ExportFileWriting, ByteExactLayout) {
    // The first set covers quotes in a name and a plug-in with and without a path; the second has
    // nothing disabled. Numbers are padded to eight lower-case hex digits, 0xB201 becoming
    // 0000b201, an empty path leaves its field out, and an empty set still gets its CONFIG line
    // and the blank line after it.
    const std::vector<ExportedSet> sets = {
        {"Alpha \"one\"", {{0xB201, "Plug-Ins\\A.dll"}, {0x30001, ""}}},
        {"Empty", {}},
    };
    EXPECT_EQ(formatExportFile(sets, "Brivane"), "J7TS 1.0\n\n;\n; Brivane Modulary configuration file\n;\n"
                                                 "CONFIG \"Alpha \"\"one\"\"\"\n"
                                                 "DISABLE 0000b201 \"Plug-Ins\\A.dll\"\n"
                                                 "DISABLE 00030001\n"
                                                 "\n"
                                                 "CONFIG \"Empty\"\n"
                                                 "\n");
}

TEST(ExportFileReading, GrammarCases) {
    // The names are those handed over before the reading ended, so a refused text can still list
    // some: with a bad DISABLE line under set A, A has already begun when the failure comes.
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        std::vector<std::string> names;
    };
    // The versions bracket the limit: 0.5 and 1.0 are read, 1.1 is not. Nine hex digits cannot fit
    // the 32-bit number. The text with a NUL is given an explicit length, because a string built
    // from the bare literal would stop at that character.
    const Case cases[] = {
        {"version 1.0", "J7TS 1.0\nCONFIG A\nDISABLE 1f\n", true, {"A"}},
        {"version 1.1 refused", "J7TS 1.1\nCONFIG A\n", false, {}},
        {"longer header word refused", "J7TSX 1.0\nCONFIG A\n", false, {}},
        {"no number refused", "J7TS\nCONFIG A\n", false, {}},
        {"older version read", "J7TS 0.5\n", true, {}},
        {"DISABLE before CONFIG fails", "J7TS 1.0\nDISABLE 12\n", false, {}},
        {"DISABLE without a digit fails", "J7TS 1.0\nCONFIG A\nDISABLE zz\n", false, {"A"}},
        {"nine hex digits fail", "J7TS 1.0\nCONFIG A\nDISABLE 123456789\n", false, {"A"}},
        {"unknown words skipped", "J7TS 1.0\nEXCLUDE x\n; note\n\n   \nCONFIG \"B c\"\n", true, {"B c"}},
        {"quote cut by a line end", "J7TS 1.0\nCONFIG \"open\nDISABLE 1\n", false, {}},
        {"quote cut by the end", "J7TS 1.0\nCONFIG \"open", false, {}},
        {"empty name", "J7TS 1.0\nCONFIG \"\"\n", false, {}},
        {"CRLF lines", "J7TS 1.0\r\n\r\nCONFIG A\r\nDISABLE 2\r\n", true, {"A"}},
        {"NUL in a name is a character",
         std::string("J7TS 1.0\nCONFIG a\0b\n", 21),
         true,
         {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        EXPECT_EQ(importExportFile(c.text, sink), c.ok);
        EXPECT_EQ(sink.finished, 1);
        // The outcome told to the sink must match the return value, so a caller may rely on
        // either.
        EXPECT_EQ(sink.result, c.ok);
        std::vector<std::string> names;
        for (const auto& set : sink.sets) names.push_back(set.name);
        EXPECT_EQ(names, c.names);
    }
}

TEST(ExportFileReading, WrittenFileReadsBack) {
    // The name holds a byte above 127, blanks, quotes and the characters ; and =, none of which
    // may end or alter it once quoted. 0xFFFFFFFF is the largest number that eight hex digits can
    // hold.
    const std::vector<ExportedSet> sets = {
        {"Na\xe9me \"q\" ;=", {{0xB201, "Plug-Ins\\A \"b\".dll"}, {0xFFFFFFFF, ""}}},
        {"Second", {{1, ""}}},
    };
    RecordingSink sink;
    ASSERT_TRUE(importExportFile(formatExportFile(sets, "Brivane"), sink));
    ASSERT_EQ(sink.sets.size(), 2u);
    EXPECT_EQ(sink.sets[0].name, sets[0].name);
    EXPECT_EQ(idsOf(sink.sets[0]), (std::vector<std::uint32_t>{0xB201, 0xFFFFFFFF}));
    EXPECT_EQ(idsOf(sink.sets[1]), std::vector<std::uint32_t>{1});

    RecordingSink refusing;
    refusing.refuse = true;
    // The same text was read successfully just above, so this failure can come only from the
    // sink's refusal.
    EXPECT_FALSE(importExportFile(formatExportFile(sets, "Brivane"), refusing));
}

TEST(PluginListText, FieldsQuotedOnlyWhenTheyMustBe) {
    const std::vector<PluginListRow> rows = {
        {"Plain", "6.0", "6.0.0.352", "C:\\p\\Plain.dll", "active", "", "6.0.0.352"},
        {"With, comma", "6.0", "Unavailable", "C:\\p\\\"q\".dll", "inactive", "line\nbreak", "unknown"},
    };
    EXPECT_EQ(formatPluginList(rows),
              "Name,Version,FileVersion,Path,Active,Copyright,YUTVersion\n"
              "Plain,6.0,6.0.0.352,C:\\p\\Plain.dll,active,,6.0.0.352,\n"
              "\"With, comma\",6.0,Unavailable,\"C:\\p\\\"\"q\"\".dll\",inactive,\"line\nbreak\",unknown,\n");
}
