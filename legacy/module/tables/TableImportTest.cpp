// Embedded tables imported whole from generated documents on disk, read in
// this process: the cell text the import saves, the pool's "CONTENTS"
// damaged, and every allocation failing in turn.
#include "MemoryImport.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/TableStreams.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using memory_import::contains;

// The path is matched exactly against the entries of the parsed fixture to find the stream to
// damage.
constexpr char kPooledContents[] = "ObjectPool/11/CONTENTS";

tsfixture::FixtureDocument describedTables() {
    const std::string source = testing_support::projectSourceDir();
    return tsfixture::parseFixture(testing_support::readFileBytes(
        std::filesystem::path(source) / "legacy" / "module" / "goldens" / "tables.tsfx"));
}

// The file name is fixed, so a folder holds one generated document at a time and each call in a
// loop writes to the same path. COM is initialised around the write alone.
std::filesystem::path generate(const testing_support::TempDir& folder, const tsfixture::FixtureDocument& document) {
    const auto path = folder.path() / L"tables.q65";
    CoInitialize(nullptr);
    tsfixture::writeFixture(document, path);
    CoUninitialize();
    return path;
}

// Releases the record buffer once the dump is made, so that a caller can count live blocks
// afterwards.
std::string import(const mvhost::ImportOptions& options) {
    const memory_import::OpenedFileScope opener;
    const std::string dump = mvhost::runImport(options);
    tsmodule::releaseRecordBuffer();
    return dump;
}

// The saved text of each cell story, in the order the import labelled them.
std::vector<std::string> decodedCellTexts(const std::filesystem::path& streams) {
    // Directory order is unspecified, so the label number is kept beside each path and sorted as a
    // number: #9 comes before #10, which sorting by name would reverse.
    std::vector<std::pair<int, std::filesystem::path>> saved;
    const std::string suffix = ".GetTextStream.bin";
    for (const auto& entry : std::filesystem::directory_iterator(streams)) {
        const std::string name = entry.path().filename().string();
        const size_t hash = name.find('#');
        if (hash == std::string::npos || !name.ends_with(suffix)) continue;
        // stoi stops at the first character that is not a digit, so the rest of the name after the
        // label does no harm.
        saved.emplace_back(std::stoi(name.substr(hash + 1)), entry.path());
    }
    std::sort(saved.begin(), saved.end());
    std::vector<std::string> texts;
    for (const auto& [label, path] : saved) {
        const testing_support::HostToolResult decoded =
            testing_support::runHostTool("iconv -f UTF-16LE -t UTF-8 " + testing_support::hostPath(path));
        // A failed conversion is reported without stopping, and its output still takes a place in
        // the list, so later texts keep their positions.
        EXPECT_EQ(decoded.exitCode, 0) << path;
        texts.push_back(decoded.output);
    }
    return texts;
}

// Each paragraph ends in a carriage return, the 0x000D that layOutCellText appends, so
// "first\rsecond\r" is one cell of two paragraphs.
TEST(TableImport, SavedCellTextsDecodeToTheDescribedParagraphs) {
    const testing_support::TempDir folder(L"table-import");
    mvhost::ImportOptions options = memory_import::inProcessFileImport(generate(folder, describedTables()));
    options.saveStreams = folder.path() / L"streams";
    std::filesystem::create_directory(*options.saveStreams);
    const std::string dump = import(options);
    ASSERT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << dump;
    const std::vector<std::string> expected{"Heading\r", "abc\r", "first\rsecond\r", "one row\r"};
    EXPECT_EQ(decodedCellTexts(*options.saveStreams), expected) << dump;
}

// The pooled table's stream, or the linked one in its place, damaged.
TEST(TableImport, DamagedContentsEndCleanly) {
    const testing_support::TempDir folder(L"table-damage");
    const tsfixture::FixtureDocument whole = describedTables();
    const auto pooled = std::find_if(whole.entries.begin(), whole.entries.end(),
                                     [](const tsfixture::CompoundEntry& entry) { return entry.path == kPooledContents; });
    // Both checks must stop the test, because the entry is dereferenced and the first beside file
    // is read just below.
    ASSERT_NE(pooled, whole.entries.end());
    ASSERT_EQ(whole.besideFiles.size(), 1u);
    const std::string streams[] = {pooled->bytes, whole.besideFiles[0].bytes};
    // The fixed seed repeats the same damage on each run, but the generator is shared by the whole
    // loop: a failing seed has to be reached through the ones before it.
    std::mt19937 random(4142);
    const uint32_t kSeeds = testing_support::testDepth(24u, 1200u);
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        tsfixture::FixtureDocument document = whole;
        // Even seeds damage the pooled stream and odd seeds the linked one, with seed % 3 passed
        // as the kind. As 2 and 3 share no factor, six seeds in a row cover the six pairs; 24
        // seeds cover each four times.
        for (tsfixture::CompoundEntry& entry : document.entries)
            if (entry.path == kPooledContents) entry.bytes = table_testing::damaged(streams[seed % 2], seed % 3, random);
        const std::string dump = import(memory_import::inProcessFileImport(generate(folder, document)));
        // However the contents are damaged, the table element must still appear in the dump.
        ASSERT_TRUE(contains(dump, " Table#1\n")) << seed << "\n" << dump;
        ASSERT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << seed << "\n" << dump;
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), 0u) << seed;
    }
}

TEST(TableImport, EveryFailedAllocationEndsCleanly) {
    const testing_support::TempDir folder(L"table-allocation");
    // This test does not go through import(), so it holds its own opener scope.
    const memory_import::OpenedFileScope opener;
    memory_import::expectEveryFailedAllocationEndsCleanly(
        memory_import::inProcessFileImport(generate(folder, describedTables())));
}

}  // namespace
