/*
 * Checks an outside Python walker of storage files against the library itself. The fixture builds
 * tables through the library, prints them with expectedTables, closes the file and compares that
 * text with the table lines walk picks out of the script's output. A second test writes damaged
 * files by hand and expects the script to complain about them. Both need PROJECT_SOURCE_DIR in the
 * environment to find the script.
 */
#include "TableDirEntry.h"
#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "testing/TableFileTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace brkfs {
namespace {

using testing_support::runHostTool;
using testing_support::shellQuoted;

// getenv gives null for an unset variable, and building a std::string from null is undefined, so
// an unset name becomes an empty string.
std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Two hex digits and the terminator snprintf writes; bytes 0x0A and 0xFF come out as 0aff.
    char digits[3];
    for (uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        out += digits;
    }
    return out;
}

class StorageWalkTest : public test_files::TableFileTest {
protected:
    // What the walker should print of every table in use, from the library's own reads.
    std::string expectedTables() {
        std::ostringstream out;
        for (uint16_t tid = 0; tid < FSTableCount(context); ++tid) {
            uint8_t tableClass = 0;
            // A destroyed table leaves a hole in the TIDs, so a failing class lookup means skip,
            // not stop.
            if (FSTableClass(context, tid, &tableClass) != 0) continue;
            FSTable* table = checkOut(tid, 0);
            const uint32_t count = FSTableSize(table);
            const uint32_t size = reinterpret_cast<TableHandle*>(table)->recordSize;
            std::vector<uint8_t> bytes(size_t{count} * size);
            // An empty table has no record 0 to read, and its line simply ends with an empty hex
            // field.
            if (count != 0) {
                EXPECT_EQ(FSFillPtr(table, 0, count, bytes.data()), 0);
            }
            FSCheckIn(table);
            out << "table " << tid << " class " << int{tableClass} << " size " << size << " count " << count
                << " " << hex(bytes) << "\n";
        }
        return out.str();
    }

    // Runs the script on one version of the file and keeps the lines that begin with "table ", so
    // other output does not disturb the comparison. getline strips the line end, which is put back
    // to match expectedTables.
    static std::string walk(const std::filesystem::path& file, const char* version) {
        const auto result = runHostTool(
            "/usr/bin/python3 " +
            shellQuoted(fromEnvironment("PROJECT_SOURCE_DIR") + "/tools/storage-walk/storage_walk.py") + " " +
            testing_support::hostPath(file) + " " + version);
        EXPECT_EQ(result.exitCode, 0) << result.output.substr(0, 2000);
        std::string tables;
        std::istringstream lines(result.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("table ", 0) == 0) tables += line + "\n";
        }
        return tables;
    }
};

TEST_F(StorageWalkTest, TheWalkerReadsWhatWasSavedAndCommitted) {
    create();
    const uint16_t root = makeFilledTable(kPlainClass, 700);
    makeFilledTable(kRidClass, 300, 40);
    makeFilledTable(kByteClass, 5000);
    // Made and destroyed before the save, so the walker also meets a directory entry that is not
    // in use.
    const uint16_t gone = makeTable(kPlainClass);
    ASSERT_EQ(FSDestroyTable(context, gone), 0);
    ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
    const std::string saved = expectedTables();

    FSTable* table = checkOut(root);
    ASSERT_EQ(FSIRecOps(table, kFSRecDelete, 100, 550, nullptr, 0), 0);
    FSCheckIn(table);
    makeFilledTable(kRidClass, 3, 9);
    ASSERT_EQ(FSISaveCommit(context, 0, 0), 0);
    const std::string committed = expectedTables();
    // If both versions held the same tables, a walker that ignored its version argument would
    // still pass.
    ASSERT_NE(saved, committed);

    // The path is fetched while the context is still open; the walker runs after the close and
    // sees nothing but the file.
    const auto file = savePath();
    ASSERT_EQ(FSFileClose(context, 1), 0);
    context = nullptr;
    EXPECT_EQ(walk(file, "saved"), saved);
    EXPECT_EQ(walk(file, "committed"), committed);
}

TEST(StorageWalker, TheWalkerNamesRunTimeStateAndOverlaps) {
    testing_support::TempDir dir(L"walker");
    test_files::StorageFileBuilder builder;
    builder.addClass(4);
    builder.header.savedRoot = IndexRecord{0, 0, 2, 2048, 0xFFFF};
    auto bytes = builder.bytes();
    // Two tables whose chunks share bytes.
    const TableDirEntry entries[] = {{{0, 4, 4, 3072, 0xFFFF}, 1, 4, 0}, {{0, 4, 4, 3080, 0xFFFF}, 1, 4, 0}};
    // The saved root names two class 0 records at 2048, so the entries are laid down exactly
    // there.
    std::memcpy(&bytes[2048], entries, sizeof entries);
    const auto file = dir.path() / L"overlap.tsf";
    test_files::writeFile(file, bytes);
    const std::string script = fromEnvironment("PROJECT_SOURCE_DIR") + "/tools/storage-walk/storage_walk.py";
    auto result =
        runHostTool("/usr/bin/python3 " + shellQuoted(script) + " " + testing_support::hostPath(file));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("overlap"), std::string::npos) << result.output;

    // Entries are 16 bytes, so this is byte 8 of the second entry. The overlap is still present
    // and already gives exit code 1, so the message is what proves the new finding.
    bytes[2048 + 16 + 8] = 3;  // a cache index left behind on disk
    test_files::writeFile(file, bytes);
    result = runHostTool("/usr/bin/python3 " + shellQuoted(script) + " " + testing_support::hostPath(file));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("run-time state"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace brkfs
