// Equalities of whole kitchen-sink imports that need no golden: the document
// read through a reader server, its twin in the other byte order, imports one
// after another in one process, and the two getter modes.
#include "KitchenSink.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "support/FileBytes.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "tsipcreader/TSIPCReader.h"
#include "tsmodule/FSINTF.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/TSReaderHolder.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationPass.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kitchen_sink::importOf;
using kitchen_sink::openInProcess;
using kitchen_sink::withoutLines;

// Every read going through a reader server, as the selection leaves it once a
// server died on the document.
ITSReader* openThroughServer(const char* path) {
    auto* proxy = new TSIPCReader();
    if (proxy->open_in_server(path) != kReaderOK) {
        proxy->Close();
        return nullptr;
    }
    return create_recovery_reader(TSReaderHolder(proxy));
}

std::string importWith(FSINTF::ReaderOpener opener, mvhost::ImportOptions options) {
    const FSINTF::ReaderOpener previous = FSINTF::SetReaderOpener(opener);
    const std::string dump = mvhost::runImport(options);
    FSINTF::SetReaderOpener(previous);
    // The reader linked in keeps its record buffer until the module would
    // unload; the dump counts it, so it is checked once freed.
    tsmodule::releaseRecordBuffer();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
    return dump;
}

std::string importInProcess(const std::filesystem::path& document,
                            mvhost::GetterTime getters = mvhost::GetterTime::Now) {
    mvhost::ImportOptions options = importOf(document);
    options.getters = getters;
    return importWith(openInProcess, options);
}

// The marks of a whole import that read every element and left nothing.
void expectWholeAndClean(const std::string& dump, const std::string& what) {
    EXPECT_NE(dump.find("\nend-read: done\n"), std::string::npos) << what << "\n" << dump;
    EXPECT_NE(dump.find("\nelements alive after unload: 0\n"), std::string::npos) << what << "\n" << dump;
}

TEST(KitchenSinkProxy, ReadingThroughTheServerGivesTheSameDumpButForItsNote) {
    for (const std::string& layout : kitchen_sink::layouts()) {
        const testing_support::TempDir folder(L"proxy");
        const auto document = kitchen_sink::write(folder.path(), layout);
        const std::string local = importInProcess(document);
        const std::string served = importWith(openThroughServer, importOf(document));
        EXPECT_NE(served.find("error-code 10002"), std::string::npos) << layout << "\n" << served;
        EXPECT_EQ(withoutLines(served, "error-code 10002"), local) << layout;
        expectWholeAndClean(served, layout);
    }
}

TEST(KitchenSinkByteOrder, ADocumentOfTheOtherByteOrderGivesItsNativeTwinsDump) {
    // The storage library turns the swapped document back at open; the only
    // byte the generator cannot give its twin as the native one holds it (the
    // one behind an RGB colour) is one the module never reads.
    for (const std::string& layout : kitchen_sink::layouts()) {
        const testing_support::TempDir native(L"native"), swapped(L"swapped");
        const std::string nativeDump = importInProcess(kitchen_sink::write(native.path(), layout));
        const std::string swappedDump = importInProcess(kitchen_sink::write(swapped.path(), layout, true));
        expectWholeAndClean(swappedDump, layout);
        EXPECT_EQ(swappedDump, nativeDump) << layout;
    }
}

// The classes each golden of a kitchen sink shows, as CMakeLists.txt gives
// them to its test.
const std::map<std::string, std::vector<std::string>>& goldenAreas() {
    static const std::map<std::string, std::vector<std::string>> areas = [] {
        std::map<std::string, std::vector<std::string>> found;
        const std::string list = testing_support::readFileBytes(
            std::filesystem::path(testing_support::projectSourceDir()) / "legacy" / "module" / "e2e" /
            "CMakeLists.txt");
        const size_t start = list.find("set(kitchen_sink_areas");
        const size_t end = list.find(')', start);
        std::istringstream words(list.substr(start, end - start));
        std::string word, area;
        words >> word;  // set(kitchen_sink_areas
        while (words >> word) {
            const bool opens = word.front() == '"', closes = word.back() == '"';
            if (opens) word.erase(0, 1);
            if (closes) word.pop_back();
            if (opens)
                area = word;
            else
                found[area].push_back(word);
        }
        return found;
    }();
    return areas;
}

std::string shownImport(const std::filesystem::path& document, const std::vector<std::string>& shown) {
    mvhost::ImportOptions options = importOf(document);
    options.show = shown;
    // The reader selection of the module, as the goldens were made with it.
    return withoutLines(withoutLines(importWith(nullptr, options), "file: kitchen_sink"), "memory blocks live");
}

std::string golden(const std::string& layout, const std::string& area) {
    const auto file = std::filesystem::path(testing_support::projectSourceDir()) / "legacy" / "module" / "e2e" /
                      ("kitchen_sink_" + layout + "_" + area + ".golden");
    return withoutLines(withoutLines(testing_support::readFileBytes(file), "file: kitchen_sink"),
                        "memory blocks live");
}

TEST(KitchenSinkRepeatedImport, ImportsInTurnInOneProcessGiveTheDumpsEachGivesAlone) {
    // Each golden is the dump of an import alone in its process. Here every
    // document is imported once per area, the documents in turn, so that no
    // support state, cache or table reader may carry over from one import to
    // the next unseen, whether of the same document or of another.
    ASSERT_EQ(goldenAreas().size(), 5u);
    std::map<std::string, std::unique_ptr<testing_support::TempDir>> folders;
    std::map<std::string, std::filesystem::path> documents;
    for (const std::string& layout : kitchen_sink::layouts()) {
        folders[layout] = std::make_unique<testing_support::TempDir>(L"repeated");
        documents[layout] = kitchen_sink::write(folders[layout]->path(), layout);
    }
    for (const auto& [area, shown] : goldenAreas())
        for (const std::string& layout : kitchen_sink::layouts())
            EXPECT_EQ(shownImport(documents[layout], shown), golden(layout, area)) << layout << " " << area;
    // The same document twice running, after all the others.
    const std::string& last = kitchen_sink::layouts().back();
    const auto& [area, shown] = *goldenAreas().begin();
    EXPECT_EQ(shownImport(documents[last], shown), golden(last, area)) << last << " " << area << " again";
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
}

TEST(KitchenSinkGetterModes, NowAndLateGettersAgreeForEveryDocument) {
    for (const std::string& layout : kitchen_sink::layouts()) {
        const testing_support::TempDir folder(L"getters");
        const auto document = kitchen_sink::write(folder.path(), layout);
        const std::string now = importInProcess(document, mvhost::GetterTime::Now);
        EXPECT_EQ(importInProcess(document, mvhost::GetterTime::Late), now) << layout;
    }
}

}  // namespace
