#pragma once

#include "marvosa/host/ImportRunner.h"
#include "support/TempDir.h"
#include "testing/MemoryTSReader.h"
#include "tsfixture/MemoryTables.h"
#include "tsmodule/FSINTF.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// In-process imports of documents held in memory, through the reader linked
// into the test program.
namespace memory_import {

// A document of the generator's skeleton lists (colours, fonts, layers, pages)
// under the given publication record, all zero when none is given, whose
// words naming those lists are set to their TIDs: every list the walk reaches
// is there, whatever else the record holds. `change` then changes the record
// as it stands, list words included.
recovery_testing::MemoryTSReader* skeletonDocument(std::vector<uint8_t> record = {},
                                                   const std::function<void(uint8_t*)>& change = {});

// The tables of the generator's skeleton as the memory reader holds them, for
// a random document to add its own to.
struct SkeletonTables {
    SkeletonTables();
    // A new empty table; its TID.
    uint16_t add(uint8_t tableClass, uint32_t recordSize);
    uint8_t* publication() { return tables[root].records[0].data(); }

    std::vector<recovery_testing::MemoryTSReader::Table> tables;
    size_t root = 0;
};

// A reader's tables of a described document, as the generator lays them out.
std::vector<recovery_testing::MemoryTSReader::Table> memoryTables(
    const std::vector<tsfixture::TableContent>& contents);

// An import through the reader linked in; the opener hands out the document,
// whatever the file holds.
mvhost::ImportOptions inProcessImport(const testing_support::TempDir& folder);

// One getter's answer after a change to the publication record.
struct GetterCase {
    const char* name;
    std::function<void(uint8_t*)> fill;
    const char* getter;
    const char* answer;
};

// Imports the base record changed by each case in turn and checks what the
// element shows its getter answering.
void expectAnswers(const char* element, const std::vector<uint8_t>& base, const std::vector<GetterCase>& cases);

bool contains(const std::string& text, const std::string& part);

// Imports with the n-th allocation failing, for every n until the import
// ends as it does without a failure: each must end with nothing left alive.
void expectEveryFailedAllocationEndsCleanly(mvhost::ImportOptions options);

// The dump of an import of the document, which the import takes.
std::string importDocument(recovery_testing::MemoryTSReader* document);
// The same for the skeleton document under a publication record, padded with
// zeros to its size.
std::string importPublication(const std::vector<uint8_t>& record);

// What the dump shows a getter of an element (such as "Publication#1")
// answering, or "(not shown)".
std::string answerOf(const std::string& dump, const std::string& element, const std::string& getter);

// An import of a document on disk through the reader linked in; an
// OpenedFileScope lets its file interface open the file itself.
mvhost::ImportOptions inProcessFileImport(const std::filesystem::path& document);

class OpenedFileScope {
public:
    OpenedFileScope();
    ~OpenedFileScope();
    OpenedFileScope(const OpenedFileScope&) = delete;
    OpenedFileScope& operator=(const OpenedFileScope&) = delete;

private:
    FSINTF::ReaderOpener previous_;
};

// Hands the file interface's opener the documents of one test and puts the
// old one back.
class OpenerScope {
public:
    OpenerScope();
    ~OpenerScope();
    OpenerScope(const OpenerScope&) = delete;
    OpenerScope& operator=(const OpenerScope&) = delete;

private:
    FSINTF::ReaderOpener previous_;
};

}  // namespace memory_import
