// Damaged configuration and export files, and damaged set blocks in the
// workspace: each ends in a refusal or a partial reading, never a crash, a
// hang or a set half imported.
#include "ModularyHost.h"
#include "lintel/ErrorUtils.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "text/ConfigTxt.h"
#include "text/ExportFile.h"

#include <random>

using namespace modulary_testing;
using namespace modulary::text;

namespace {

// The valid text holds a sample of each form at once: comment lines, a quoted entry with doubled
// quotes, a bare entry, and four headings. A random edit therefore has a good chance of landing on
// a construct that matters to the parser.
const std::string kConfig =
    ";\n; header\n=Include\n\"Plug-Ins\\I \"\"q\"\".dll\"\n=Exclude\n\"Plug-Ins\\A.dll\"\nB.dll\n;c\n"
    "=Path\nP\n=MorePluginConfiguration\nmore.txt\n";
// Undamaged, this text holds two sets: the first disables one plug-in and gives its path, the
// second disables two by number alone. An import of it would add exactly two sets.
const std::string kExport =
    "J7TS 1.0\n\n;\n; Brivane Modulary configuration file\n;\nCONFIG \"One \"\"q\"\"\"\nDISABLE 00fd0201 "
    "\"Plug-Ins\\X.dll\"\n\nCONFIG Two\nDISABLE 1\nDISABLE 00030001\n";

// Cuts, NULs, stray quotes and equals signs, line breaks and long runs in
// random places of a valid text.
std::string damaged(std::string text, std::mt19937& random) {
    // One to four edits are made, each on the result of the one before, so faults can combine,
    // such as a stray quote in a text already cut short.
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int edit = 0; edit < edits; ++edit) {
        // A cut at position 0 leaves the text empty for the next edit. The test for that avoids a
        // remainder by zero, and position 0 is still valid for the inserts on an empty string.
        const std::size_t at = text.empty() ? 0 : random() % text.size();
        switch (random() % 7) {
        case 0:
            text.resize(at);
            break;
        case 1:
            text.insert(at, 1, '\0');
            break;
        case 2:
            text.insert(at, 1, '"');
            break;
        case 3:
            text.insert(at, 1, '=');
            break;
        case 4:
            text.insert(at, random() % 2 ? "\r" : "\n");
            break;
        case 5:
            text.insert(at, std::string(1 + random() % 400, static_cast<char>('a' + random() % 26)));
            break;
        default:
            // Any byte value may appear here, including NUL and values above 127. An empty text
            // has no character to replace, so this edit then does nothing.
            if (!text.empty()) text[at] = static_cast<char>(random() % 256);
            break;
        }
    }
    return text;
}

// Checks the importer's side of the contract while counting: names are not empty, and no plug-in
// is handed over before a set has begun.
struct CountingSink final : ConfigImporterSink {
    bool BeginConfig(const std::string& name) override {
        EXPECT_FALSE(name.empty());
        ++sets;
        // Each set is accepted, so when an import into this sink fails, the cause lies in the text
        // and not in the sink.
        return true;
    }
    void AddDisabled(std::uint32_t) override { EXPECT_GT(sets, 0); }
    void Finish(bool) override { ++finished; }
    int sets = 0;
    int finished = 0;
};

}  // namespace

TEST(DamagedText, ConfigurationFilesReadWithoutFault) {
    // The fixed seed gives the same sequence of damaged texts on each run, so the round number
    // printed with a failure is enough to find its text again.
    std::mt19937 random(1103);
    const int kRounds = testing_support::testDepth(3000, 30000);
    for (int round = 0; round < kRounds; ++round) {
        const std::string text = damaged(kConfig, random);
        PluginConfigTxtContents contents;
        parsePluginConfigTxt(text, contents, {});
        // Damage may lose or garble entries, but none of these four lists may end up with an empty
        // one.
        for (const auto* list :
             {&contents.include, &contents.exclude, &contents.excludeRequired, &contents.path})
            for (const auto& entry : *list) ASSERT_FALSE(entry.empty()) << round;
    }
    // Huge lines and tokens end too.
    PluginConfigTxtContents contents;
    // The single line is 10 << 20, or 10485760, characters long and must come back whole as one
    // entry, neither split nor shortened.
    parsePluginConfigTxt("=Exclude\n" + std::string(10 << 20, 'x') + "\n", contents, {});
    ASSERT_EQ(contents.exclude.size(), 1u);
    EXPECT_EQ(contents.exclude[0].size(), static_cast<std::size_t>(10 << 20));
    PluginConfigTxtContents tokens;
    // The heading follows a token of 100000 characters on the same line, and the quote after it is
    // never closed. One entry is still expected, so neither may make the parser drop the section.
    parsePluginConfigTxt(std::string(100000, 'T') + " =Exclude\n\"" + std::string(100000, 'e') + "\n", tokens,
                         {});
    EXPECT_EQ(tokens.exclude.size(), 1u);
}

TEST(DamagedText, ExportFilesReadOrRefuseWithoutFault) {
    std::mt19937 random(2207);
    int refused = 0;
    const int kRounds = testing_support::testDepth(3000, 30000);
    for (int round = 0; round < kRounds; ++round) {
        CountingSink sink;
        if (!importExportFile(damaged(kExport, random), sink)) ++refused;
        // The importer must report the end exactly once for each text, whether it was read or
        // refused.
        ASSERT_EQ(sink.finished, 1);
    }
    // Without this check the loop would also pass if the importer accepted every damaged text or
    // the edits never did real harm.
    EXPECT_GT(refused, 0);
    CountingSink sink;
    // A very long set name is legal, and so is a last comment line of ten million semicolons with
    // no line end after it.
    EXPECT_TRUE(importExportFile(
        "J7TS 1.0\nCONFIG " + std::string(100000, 'n') + "\n" + std::string(10 << 20, ';'), sink));
    EXPECT_EQ(sink.sets, 1);
}

using DamagedFiles = ModularyHost;

TEST_F(DamagedFiles, ImportsAddAllTheirSetsOrNone) {
    testing_support::TempDir folder(L"damaged");
    const auto path = folder / L"sets.txt";
    const auto import = exported<ImportSetsAndSelectProc>("ModularyImportSetsAndSelect");
    std::mt19937 random(3301);
    const int kRounds = testing_support::testDepth(60, 600);
    for (int round = 0; round < kRounds; ++round) {
        const std::string text = damaged(kExport, random);
        // The same bytes go to the file and to the in-memory parser below, which serves as the
        // reference for what the exported function should do.
        testing_support::writeFileBytes(path, text);
        CountingSink sink;
        // A text can parse and still hold no set, for example when it is cut right after its
        // header line. The exported function is expected to report that as a failure too, hence
        // the second condition.
        const bool readable = importExportFile(text, sink) && sink.sets > 0;
        // Sets imported in earlier rounds stay in the list, so the count is taken afresh each
        // round.
        const std::int32_t before = list()->Count();
        const std::uint32_t result = import(path.c_str());
        // Resets the global error code, so that an error left by a refused import does not carry
        // over into the next round.
        TSSetGlobalErrorCode(kSuccess);
        ASSERT_EQ(result == 0, readable) << round << ::testing::PrintToString(text);
        // The counting sink may have seen one set before the parse failed at the second. In that
        // case the list must not grow at all, which is why the sink's count matters only for a
        // readable text.
        ASSERT_EQ(list()->Count(), before + (readable ? sink.sets : 0)) << round;
    }
}

TEST_F(DamagedFiles, ConfigurationThatNamesItselfIsReadOnce) {
    const auto config = session->roamingFolder() / L"PlugInConfig.txt";
    const auto other = session->roamingFolder() / L"Other.txt";
    const std::string self = config.string();
    // The two files form loops of both lengths: each names itself, and each names the other.
    // Following the names without remembering which files were read would never end.
    ASSERT_EQ(session->Restart([&] {
        testing_support::writeFileBytes(
            config, "=Exclude\r\n\"Plug-Ins\\SetsChainTop.dll\"\r\n=MorePluginConfiguration\r\n\"" + self +
                        "\"\r\n\"" + other.string() + "\"\r\n");
        testing_support::writeFileBytes(other, "=MorePluginConfiguration\r\n\"" + self + "\"\r\n\"" +
                                                   other.string() + "\"\r\n" + std::string(1000, '=') +
                                                   "\r\n");
    }),
              "");
    std::int32_t found = 0;
    ASSERT_EQ(exported<RescanPluginsProc>("ModularyRescanPlugins")(&found), 0u);
    // The excluded plug-in was seen once, and the first rescan made a set for it.
    EXPECT_EQ(setNames().back(), L"Custom Set 1");
    EXPECT_EQ(disabledIn(current().get()), std::vector<PluginID>{kChainTop});
    ASSERT_EQ(exported<WriteConfigFileProc>("ModularyWriteConfigFile")(), 0u);
}

// The workspace's set count is overwritten with a huge value, and the next start must neither
// trust it nor keep the set created here.
TEST_F(DamagedFiles, DamagedSetBlocksReadAsDefaultsAndReserveNothing) {
    createSet(L"Victim");
    ASSERT_EQ(session->Restart([&] {
        auto bytes = testing_support::readFileBytes(session->workspaceFile());
        // The set list's block: implementation 0xB10F of plug-in 0xB101; its
        // data starts with the count, after the format pair and the length.
        const std::string tag("\x0f\xb1\x00\x00\x01\xb1\x00\x00", 8);
        const auto at = bytes.find(tag);
        ASSERT_NE(at, std::string::npos);
        const std::size_t count = at + tag.size() + 12;
        // Little-endian, these bytes are 0x7FFFFFFF, or 2147483647, the largest signed 32-bit
        // count. Four bytes replace four, so the offsets and lengths elsewhere in the file stay
        // true and only the count is wrong.
        bytes.replace(count, 4, std::string("\xff\xff\xff\x7f", 4));
        testing_support::writeFileBytes(session->workspaceFile(), bytes);
    }),
              "");
    EXPECT_TRUE(std::filesystem::exists(session->workspaceFile().string() + ".bad"));
    // Start-up finds no sets and gives the built-in ones again.
    EXPECT_EQ(setNames(),
              (std::vector<std::wstring>{L"All Plug-ins", L"Tolvo Plug-ins", L"Required Plug-ins"}));
    EXPECT_EQ(list()->GetCurrentIndex(), 0);
}
