/*
 * Runs the module's import inside the test program and returns its dump as text for tests to
 * search. Documents in memory are a copy of one shared skeleton with the publication record
 * swapped; they are queued for the opener, which hands them to the import in place of a file.
 * Scope objects swap the process-wide opener and put the old one back, so scopes must nest. The
 * module's shared record buffer outlives an import and is released after each in-memory run.
 */
#include "MemoryImport.h"

#include "marvosa/inspect/MVHost.h"
#include "support/FileBytes.h"
#include "testing/SupportTesting.h"
#include "tsfixture/MemoryTables.h"
#include "tsfixture/PublicationSkeleton.h"
#include "tsmodule/TS65Support.h"
#include "tsreader/TSFileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

extern "C" MVReader* GetReader();

namespace memory_import {

namespace {

// The generator's skeleton, made once for the program: storms build thousands
// of documents over it.
struct Skeleton {
    tsfixture::FixtureDocument fixture;
    size_t root = 0;
    std::vector<tsfixture::TableContent> contents;
    std::vector<recovery_testing::MemoryTSReader::Table> tables;
};

const Skeleton& skeleton() {
    // A function-local static is built on first use, and callers get it as const; they copy the
    // tables before changing them.
    static const Skeleton made = [] {
        Skeleton skeleton;
        skeleton.root = tsfixture::addPublicationSkeleton(skeleton.fixture);
        skeleton.contents = tsfixture::tableContents(skeleton.fixture);
        skeleton.tables = memoryTables(skeleton.contents);
        return skeleton;
    }();
    return made;
}

}  // namespace

// Lays the caller's publication record over the skeleton. The record is brought to full size, the
// skeleton's labelled two-byte fields are written over it, and `change` runs last. Values the
// caller put at those offsets are therefore lost, and only `change` can alter them.
recovery_testing::MemoryTSReader* skeletonDocument(std::vector<uint8_t> record,
                                                   const std::function<void(uint8_t*)>& change) {
    const Skeleton& made = skeleton();
    record.resize(TS65Support::kPublicationRecordSize, 0);
    const std::string& lists = made.contents[made.root].records[0];
    for (const tsfixture::Field& field : made.fixture.tables[made.root].records[0].fields)
        if (!field.label.empty()) std::memcpy(record.data() + field.offset, lists.data() + field.offset, 2);
    if (change) change(record.data());
    std::vector<recovery_testing::MemoryTSReader::Table> tables = made.tables;
    // Replaces the root table's rows in the copy, so the shared skeleton stays as it was for the
    // next document.
    tables[made.root].records = {std::move(record)};
    return new recovery_testing::MemoryTSReader(std::move(tables));
}

SkeletonTables::SkeletonTables() : tables(skeleton().tables), root(skeleton().root) {}

uint16_t SkeletonTables::add(uint8_t tableClass, uint32_t recordSize) {
    recovery_testing::MemoryTSReader::Table table;
    table.tableClass = tableClass;
    table.recordSize = recordSize;
    tables.push_back(std::move(table));
    // The new table's number is its index in the list: with 12 tables present, the added one is
    // 12. The list must stay within 16 bits.
    return static_cast<uint16_t>(tables.size() - 1);
}

std::vector<recovery_testing::MemoryTSReader::Table>
memoryTables(const std::vector<tsfixture::TableContent>& contents) {
    std::vector<recovery_testing::MemoryTSReader::Table> tables;
    for (const tsfixture::TableContent& content : contents) {
        recovery_testing::MemoryTSReader::Table table;
        table.tableClass = content.tableClass;
        table.recordSize = content.recordSize;
        for (const std::string& bytes : content.records)
            table.records.emplace_back(bytes.begin(), bytes.end());
        tables.push_back(std::move(table));
    }
    return tables;
}

// The folder must outlive the options, since they hold a path into it and the file is written
// here.
mvhost::ImportOptions inProcessImport(const testing_support::TempDir& folder) {
    mvhost::ImportOptions options;
    options.getReader = GetReader;
    options.moduleName = "TessarineReader.mvrd";
    options.document = folder.path() / L"memory.q65";
    testing_support::writeFileBytes(options.document, "opened from memory\n");
    options.forceRead = true;
    return options;
}

// An empty part counts as contained even in an empty text, where the search alone would return
// end() and say no.
bool contains(const std::string& text, const std::string& part) {
    // Storms ask a few times of every dump; a plain search stops at every space of it.
    return part.empty() || std::search(text.begin(), text.end(),
                                       std::boyer_moore_horspool_searcher(part.begin(), part.end())) != text.end();
}

// Imports once undisturbed, then again with allocation 1, 2, 3 and so on failing, until a dump
// equals the undisturbed one. That is taken as the sign that failAt has passed the last
// allocation: an import making 300 would end the loop at 301. The bound of 2000 stops a run that
// never gets there, and the last check then fails.
void expectEveryFailedAllocationEndsCleanly(mvhost::ImportOptions options) {
    const std::string clean = mvhost::runImport(options);
    tsmodule::releaseRecordBuffer();
    bool reachedTheEnd = false;
    for (uint32_t failAt = 1; failAt < 2000 && !reachedTheEnd; ++failAt) {
        options.failAlloc = failAt;
        const std::string dump = mvhost::runImport(options);
        reachedTheEnd = dump == clean;
        EXPECT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << failAt << "\n" << dump;
        // Must come before the count below, as the buffer would otherwise show up as a live block.
        tsmodule::releaseRecordBuffer();
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u) << failAt << "\n" << dump;
    }
    EXPECT_TRUE(reachedTheEnd);
}

std::string importPublication(const std::vector<uint8_t>& record) {
    return importDocument(skeletonDocument(record));
}

namespace {

// The file an import of a document held in memory names, which the opener
// never reads: written once for the program. Storms import thousands of
// documents, and a folder made, written and removed for each took a fifth of
// their time where every file operation is emulated.
const mvhost::ImportOptions& placeholderImport() {
    // The folder is declared first because the options are built from its path; statics are
    // destroyed in reverse, so it also goes last.
    static const testing_support::TempDir folder(L"publication");
    static const mvhost::ImportOptions options = inProcessImport(folder);
    return options;
}

}  // namespace

std::string importDocument(recovery_testing::MemoryTSReader* document) {
    // Comes before the document is queued, so that its destructor closes the document if the
    // import never opens it.
    const OpenerScope opener;
    support_testing::openNext(document);
    const std::string dump = mvhost::runImport(placeholderImport());
    // The shared record buffer lives as long as the module; linked in, that
    // is the test program.
    tsmodule::releaseRecordBuffer();
    return dump;
}

// Finds the first line that ends in the element's name, then the first mark of the getter after
// it, and returns the rest of that line. The space before the name and the newline after it keep a
// longer name from matching.
std::string answerOf(const std::string& dump, const std::string& element, const std::string& getter) {
    const auto shown = dump.find(" " + element + "\n");
    if (shown == std::string::npos) return "(not shown)";
    const std::string mark = "] " + getter + " = ";
    const auto at = dump.find(mark, shown);
    if (at == std::string::npos) return "(not shown)";
    const auto from = at + mark.size();
    return dump.substr(from, dump.find('\n', from) - from);
}

void expectAnswers(const char* element, const std::vector<uint8_t>& base,
                   const std::vector<GetterCase>& cases) {
    for (const auto& kase : cases) {
        std::vector<uint8_t> record = base;
        // Gives `fill` the full record to write to. It runs before the skeleton's labelled fields
        // are laid over the record, so a case cannot set those.
        record.resize(TS65Support::kPublicationRecordSize, 0);
        kase.fill(record.data());
        const std::string dump = importPublication(record);
        EXPECT_EQ(answerOf(dump, element, kase.getter), kase.answer) << kase.name << "\n" << dump;
    }
}

// For a document that is already on disk: unlike inProcessImport, it writes no file and leaves
// forceRead at its default.
mvhost::ImportOptions inProcessFileImport(const std::filesystem::path& document) {
    mvhost::ImportOptions options;
    options.getReader = GetReader;
    options.moduleName = "TessarineReader.mvrd";
    options.document = document;
    return options;
}

namespace {

ITSReader* openFile(const char* path) { return GetTSFileReader(path); }

}  // namespace

// SetReaderOpener returns the opener it replaces, which the destructor puts back.
OpenedFileScope::OpenedFileScope() : previous_(FSINTF::SetReaderOpener(openFile)) {}

OpenedFileScope::~OpenedFileScope() { FSINTF::SetReaderOpener(previous_); }

OpenerScope::OpenerScope() : previous_(FSINTF::SetReaderOpener(support_testing::takeNext)) {}

OpenerScope::~OpenerScope() {
    // Takes out a document that was queued but never opened and closes it, so it cannot reach the
    // next import.
    if (ITSReader* unopened = support_testing::takeNext("")) unopened->Close();
    FSINTF::SetReaderOpener(previous_);
}

}  // namespace memory_import
