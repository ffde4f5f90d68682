/*
 * Checks the reader module mostly as a finished product, through text that other programs and the
 * host produce. One test reads its export table with objdump, one has the host load it for several
 * documents, and one runs brivane.exe over a generated document. All three search the resulting
 * dump for exact pieces of text, so wording, spacing and line order in the dumps are part of what
 * is tested. The last test calls the version check directly and needs no module file.
 */
#include "testing/ReaderTestFiles.h"
#include "ServerTestDocument.h"

#include "marvosa/host/ImportRunner.h"
#include "tsmodule/LegacyFileTypes.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdlib>
#include <string>

namespace {

using testing_support::programBeside;
using testing_support::TempDir;

// Searched for as one block, so the order of the types, the spacing and the count in the first
// line must all match what the module reports.
const char* const kFileTypes =
    "file-types: 6\n"
    "  'QB65' 'QK65' \"q65\"\n"
    "  'QT65' 'QK65' \"u65\"\n"
    "  'TSD ' 'QDTS' \"tsd\"\n"
    "  'TST ' 'QDTS' \"tst\"\n"
    "  'QLT6' 'BRK6' \"tt6\"\n"
    "  'QLB6' 'BRK6' \"ts6\"\n";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ModuleEntry, ExportsGetReaderByNameAndTheStringHolderByOrdinal) {
    // The module is looked for under the build folder, so without this variable the test fails
    // instead of being skipped.
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    const auto dump = testing_support::runHostTool(
        "i686-w64-mingw32-objdump -p " + testing_support::shellQuoted(std::string(build) + "/bin/TessarineReader.mvrd"));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    const auto names = dump.output.find("[Ordinal/Name Pointer] Table");
    ASSERT_NE(names, std::string::npos) << dump.output;
    // Cuts from the heading to the next blank line and compares the whole piece: a second exported
    // name would add a line and fail here. With no blank line after it, the cut runs to the end of
    // the dump.
    EXPECT_EQ(dump.output.substr(names, dump.output.find("\n\n", names) - names),
              "[Ordinal/Name Pointer] Table\n\t[   0] GetReader")
        << dump.output;
    // The string holder's members answer by ordinal: addresses without names.
    EXPECT_TRUE(contains(dump.output, "+base[  14]")) << dump.output;
    // The dump pads ordinals to four places, so the two spaces belong to the text searched for.
    EXPECT_FALSE(contains(dump.output, "+base[  15]")) << dump.output;
}

TEST(ModuleEntry, TheFrameworkLoadsTheModuleAndAsksItAboutDocuments) {
    const TempDir folder(L"module-entry");
    const auto legacy = server_testing::writeServerDocument(folder);
    const auto text = folder.path() / L"plain.q65";
    testing_support::writeFileBytes(text, "no legacy document\n");
    // The first row is the one document accepted; the three others differ from it in a single
    // setting, so a refusal can be traced to that setting.
    const struct {
        const char* name;
        std::filesystem::path document;
        mvhost::InputStream stream;
        bool unicodeRef;
        const char* canRead;
    } kCases[] = {
        {"a legacy document", legacy, mvhost::InputStream::File, false, "can-read: 1\n"},
        {"another file", text, mvhost::InputStream::File, false, "can-read: 0\n"},
        {"a memory stream", legacy, mvhost::InputStream::Memory, false, "can-read: 0\n"},
        {"a Unicode reference", legacy, mvhost::InputStream::File, true, "can-read: 0\n"},
    };
    for (const auto& kase : kCases) {
        mvhost::ImportOptions options;
        options.module = programBeside(L"TessarineReader.mvrd");
        options.document = kase.document;
        options.stream = kase.stream;
        options.unicodeRef = kase.unicodeRef;
        const std::string dump = mvhost::runImport(options);
        EXPECT_TRUE(contains(dump, "reader: base-value 4 reserved 0\n")) << kase.name << "\n" << dump;
        EXPECT_TRUE(contains(dump, kFileTypes)) << kase.name << "\n" << dump;
        EXPECT_TRUE(contains(dump, kase.canRead)) << kase.name << "\n" << dump;
        // The leading newline ties the match to the start of a line. The check also covers refused
        // documents, which must leave no memory behind either.
        EXPECT_TRUE(contains(dump, "\nmemory blocks live after unload: 0\n")) << kase.name << "\n" << dump;
        EXPECT_TRUE(contains(dump, "\ncontract notes: none\n")) << kase.name << "\n" << dump;
    }
}

TEST(ModuleEntry, BrivaneImportReadsALegacyDocumentWithTheModule) {
    const TempDir folder(L"module-entry");
    // COM is needed in this process just while the document is written; the import runs in a
    // process of its own.
    CoInitialize(nullptr);
    // The generator's publication with the lists the walk needs.
    const auto legacy = reader_testing::writeDocument(folder, L"skeleton.q65", "publication\n");
    CoUninitialize();
    // The path is quoted so that a space in the temporary folder's name does not split the
    // argument.
    const auto run = testing_support::runWindowsProgram(programBeside(L"brivane.exe"),
                                                        L"import \"" + legacy.wstring() + L"\"", folder.path());
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(contains(run.output, "module: TessarineReader.mvrd\n")) << run.output;
    // One search across several lines, so it also fixes their order: the question, then the
    // preferences, then the read.
    EXPECT_TRUE(contains(run.output,
                         "can-read: 1\npreferences: 1\n  boolean (1, 500) current 1\nread: stream stored\n"))
        << run.output;
    EXPECT_TRUE(contains(run.output, "\n#1 d1 Publication#1\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "\n    + GeneralPreferences#1\n")) << run.output;
    // The running number before the depth is left out here, so elements added earlier in the walk
    // do not break these checks.
    EXPECT_TRUE(contains(run.output, " d2 AdjustLayoutPreferences#1\n")) << run.output;
    EXPECT_TRUE(contains(run.output, " d2 Section#1\n")) << run.output;
    EXPECT_TRUE(contains(run.output, " d2 ViewSettings#1\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "\nend-read: done\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "\nmemory blocks live after unload: 0\n")) << run.output;
}

}  // namespace

namespace {

// The readable words are four values in both byte orders, such as 0x0632 and 0x3206. Among those
// refused are near misses: 0x0005 is one below 0x0006, and 0x0633 one above 0x0632.
TEST(ModuleEntry, ReadsTheEightVersionWordsOnly) {
    const struct {
        uint16_t version;
        uint16_t readable;
    } kCases[] = {
        {0x0006, 1}, {0x0086, 1}, {0x0600, 1}, {0x0632, 1}, {0x3206, 1}, {0x3286, 1}, {0x8600, 1}, {0x8632, 1},
        {0x0000, 0}, {0x0005, 0}, {0x0700, 0}, {0x0632 + 1, 0}, {0x8633, 0}, {0xFFFF, 0},
    };
    for (const auto& kase : kCases) EXPECT_EQ(tsmodule::IsReadableVersion(kase.version), kase.readable) << kase.version;
}

}  // namespace
