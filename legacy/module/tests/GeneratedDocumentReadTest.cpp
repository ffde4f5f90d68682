// Reads of generated documents from disk through the reader linked into the
// test program: the document chosen for the reader server's read-all, and the
// object list read beside the tables.
#include "MemoryImport.h"
#include "marvosa/MVFileRef.h"
#include "marvosa/MVReader.h"
#include "marvosa/MVStream.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "testing/ReaderTestFiles.h"
#include "testing/TestServerFault.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/ReaderSelection.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstring>
#include <string>

// The entry point has C linkage, so this declaration must keep both its name and its linkage for
// the program to link. The imports get it through their options, and the object list test calls it
// directly.
extern "C" MVReader* GetReader();

namespace {

using memory_import::contains;

// Has the form SetReaderOpener takes, so a test can route a whole import through the server
// process. Only the server program is set here; the other sources keep their defaults.
ITSReader* openThroughTestServer(const char* path) {
    ReaderSources sources;
    sources.serverProgram = reader_testing::ansiPath(testing_support::programBeside(L"ts_test_server.exe"));
    return select_ts_reader(std::string(path), sources);
}

// The file name is fixed, so a second document in the same folder would land on the first one's
// path. Each test therefore passes a folder of its own.
std::filesystem::path generate(const testing_support::TempDir& folder, const std::string& description) {
    const auto path = folder.path() / L"generated.q65";
    // COM is initialised just for parsing and writing the fixture and is closed again before the
    // document is read.
    CoInitialize(nullptr);
    tsfixture::writeFixture(tsfixture::parseFixture(description), path);
    CoUninitialize();
    return path;
}

mvhost::ImportOptions importOf(const std::filesystem::path& document) {
    mvhost::ImportOptions options;
    options.getReader = GetReader;
    options.moduleName = "TessarineReader.mvrd";
    options.document = document;
    return options;
}

TEST(GeneratedDocumentRead, ADocumentTheServerCannotReadWholeIsReadThroughItWithAWarning) {
    const testing_support::TempDir folder(L"out-of-process");
    // A publication beside a table the storage library cannot read whole;
    // the server reading every table dies on the way.
    const auto document =
        generate(folder, "publication\ntable 27\nrecord count=600 fill=0x27\nunreadable-from 300\n");
    // Set up before the import starts, and alive until the test ends so that struck() can still be
    // asked afterwards.
    const server_testing::TestServerFault crash("crash:11", folder.path() / L"struck");
    // The opener is shared by the whole process. The call returns the one it replaces, which is
    // put back right after the import so that later tests don't go through the server.
    const auto previous = FSINTF::SetReaderOpener(openThroughTestServer);
    const std::string dump = mvhost::runImport(importOf(document));
    FSINTF::SetReaderOpener(previous);
    tsmodule::releaseRecordBuffer();
    // Shows that the server really died. Without this, the test could pass on an import that never
    // met the fault.
    EXPECT_TRUE(crash.struck());
    EXPECT_TRUE(contains(dump, "\n! error-code 10002")) << dump;
    EXPECT_TRUE(contains(dump, "Publication#1\n")) << dump;
    EXPECT_TRUE(contains(dump, " d2 ViewSettings#1\n")) << dump;
    EXPECT_TRUE(contains(dump, "\nend: null after 25 elements\n")) << dump;
    EXPECT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << dump;
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
}

ITSReader* openInProcess(const char* path) { return GetTSFileReader(path); }

TEST(GeneratedDocumentRead, EveryFailedAllocationEndsASkeletonImportCleanly) {
    const testing_support::TempDir folder(L"skeleton-sweep");
    const auto document = generate(folder, "publication\n");
    // Read in this process without the server: the skeleton needs no repair.
    const auto previous = FSINTF::SetReaderOpener(openInProcess);
    // Runs the import again and again, so the opener has to stay replaced until the whole sweep is
    // over.
    memory_import::expectEveryFailedAllocationEndsCleanly(importOf(document));
    FSINTF::SetReaderOpener(previous);
}

// The entry's identifier, in host order after the read.
uint32_t identifierOf(const tsmodule::HyperContentEntry& entry) {
    uint32_t identifier = 0;
    // Copied instead of read through a cast pointer, because the bytes carry no promise of
    // alignment for a 32-bit value.
    std::memcpy(&identifier, entry.bytes + 4, sizeof identifier);
    return identifier;
}

TEST(GeneratedDocumentRead, AnObjectListWithASkippedSecondWordGivesEveryEntry) {
    const testing_support::TempDir folder(L"object-list");
    const auto document = generate(folder, "publication\nobject-list skip=100000\n"
                                           "hyper-content id=7 name=First\nhyper-content length=310 id=9\n");
    MVReader* reader = GetReader();
    const MVSysFileRef file(reader_testing::ansiPath(document).c_str());
    MVFileStreamReadRef stream{file};
    reader->Read(&stream, nullptr);
    TS65Support* support = AcquireTS65Support();
    // A reference into the support object, so the entries are examined before the support is
    // released and the read is ended.
    const auto& entries = support->GetHyperContentEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(identifierOf(entries[0]), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entries[0].bytes + 48)), "First");
    EXPECT_EQ(identifierOf(entries[1]), 9u);
    ReleaseTS65Support();
    reader->EndRead();
    delete reader;
    tsmodule::releaseRecordBuffer();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
}

// The character runs (2 + 2), the paragraph run (4) and the sub-texts (2 + 2) each add up to four
// positions, so their boundaries agree. The set lines name tables by labels that are declared
// further down.
TEST(GeneratedDocumentRead, EveryFailedAllocationEndsAStoryImportCleanly) {
    const testing_support::TempDir folder(L"story-sweep");
    // A Japanese story whose TCY run replaces its marker, over a drop cap.
    const auto document = generate(folder, R"(publication
set stories storyList
table 26 label=storyList
record named rid=0x61
set holes holes
set text text
set characterRuns characterRuns
set paragraphRuns paragraphRuns
set subTexts subTexts
table 27 label=holes
record named
set textBlock 700
table 13 label=text
bytes-sjis "日\x14年"
table 28 label=characterRuns
record named
set length 2
set size 240
set leading 120
set scriptSize 1000
record named
set length 2
table 11 label=paragraphRuns
record named
set length 4
table 50 label=subTexts
record named
set length 2
record named
set length 2
set kind 2
set count 2
set characters "12"
)");
    const auto previous = FSINTF::SetReaderOpener(openInProcess);
    // One ordinary import comes first to show that the story's second character run is really
    // built. Otherwise the sweep could pass on a document whose story was never converted.
    const std::string dump = mvhost::runImport(importOf(document));
    // Drops the buffer left by the first import, so that the sweep starts without it.
    tsmodule::releaseRecordBuffer();
    EXPECT_TRUE(contains(dump, " CharacterRun#2\n")) << dump;
    memory_import::expectEveryFailedAllocationEndsCleanly(importOf(document));
    FSINTF::SetReaderOpener(previous);
}

}  // namespace
