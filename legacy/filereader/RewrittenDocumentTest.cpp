// Documents the storage library converts at open: files of the older storage
// generation read as the current file they were made from, and damaged
// copies of older and swapped documents give statuses, leave no working copy
// and never change the older file.
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/ReaderTestFiles.h"
#include "tsdump/ReaderDump.h"
#include "tsreader/TSFileReader.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using reader_testing::ansiPath;
using reader_testing::TempFolderScope;
using testing_support::TempDir;

// A one-level and a two-level table, a byte stream and an empty table.
const char kTables[] = R"(
table 24
record
u32 22 0x11223344
table 26
record count=1500 fill=0x26
u16 0 0x1234
table 13
bytes "text of the document"
table 27
)";

// A null reader becomes the text "refused", so callers can compare and count failed opens like
// other results. The reader is closed before the text is returned, so a check of the temporary
// folder afterwards sees only what Close left behind.
std::string dump(const std::filesystem::path& document) {
    ITSReader* reader = GetTSFileReader(ansiPath(document).c_str());
    if (!reader) return "refused";
    std::string text = tsdump::dumpReader(*reader, {true, {}});
    reader->Close();
    return text;
}

// Drops the dump's first line, so that two dumps are compared from their second line on. Text
// without a newline comes back whole, because npos + 1 wraps to 0: "refused" stays "refused".
std::string afterFirstLine(const std::string& text) { return text.substr(text.find('\n') + 1); }

TEST(OlderDocuments, ReadAsTheCurrentFileTheyWereMadeFrom) {
    TempDir dir(L"olderdocs");
    TempFolderScope temp(dir / L"temp");
    for (const char* layout : {"7J", "6E"}) {
        const std::string description = std::string("layout ") + layout + "\n" + kTables;
        const std::string current = dump(reader_testing::writeDocument(dir, L"current.tsd", description));
        // Without this check two refused dumps would compare equal below, and the test would pass
        // with nothing read.
        ASSERT_NE(current.find("records 1 "), std::string::npos) << current;
        for (const char* version : {"3", "5"}) {
            SCOPED_TRACE(std::string(layout) + " older " + version);
            const auto older = reader_testing::writeDocument(
                dir, L"older.tsd", std::string("generation older ") + version + "\n" + description);
            const std::string before = testing_support::readFileBytes(older);
            EXPECT_EQ(afterFirstLine(dump(older)), afterFirstLine(current));
            EXPECT_EQ(testing_support::readFileBytes(older), before);
            // dump has closed its reader by now, so a file still here would be a working copy that
            // outlived Close.
            EXPECT_EQ(temp.fileCount(), 0u);
        }
    }
}

TEST(OlderDocuments, ATableWhoseChunkHasTheWrongClassReadsEmpty) {
    TempDir dir(L"olderwrong");
    TempFolderScope temp(dir / L"temp");
    const std::string description = std::string("layout 7J\n") + kTables;
    const std::string current = dump(reader_testing::writeDocument(dir, L"current.tsd", description));
    for (const char* wrong : {"1", "2"}) {
        SCOPED_TRACE(wrong);
        const std::string text = dump(reader_testing::writeDocument(
            dir, L"older.tsd", std::string("generation older 5 wrong-class=") + wrong + "\n" + description));
        const std::string table = std::string("table ") + wrong + " class ";
        ASSERT_NE(text.find(table), std::string::npos) << text;
        EXPECT_NE(text.substr(text.find(table)).find("count 0\n"), std::string::npos) << text;
        // The other tables come over whole.
        const std::string first = current.substr(current.find("records 0 "));
        EXPECT_NE(text.find(first.substr(0, first.find('\n'))), std::string::npos);
    }
}

// The storage walker's table lines over the main stream olefile extracts;
// with `shapes`, only each table's class, record size and count.
std::vector<std::string> walked(const std::filesystem::path& document, bool shapes) {
    const auto result = reader_testing::walkMainStream(document);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> tables;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        // With position 0, rfind can match only at the start of the line, which makes this a
        // prefix test.
        if (line.rfind("table ", 0) != 0) continue;
        // Cuts from the last space on, so only the final word goes. The comparison with swapped
        // files leaves that word out; the one with older files keeps it.
        if (shapes) line = line.substr(0, line.rfind(' '));
        tables.push_back(line);
    }
    return tables;
}

TEST(ConvertedDocumentWalk, TheWalkerReadsSwappedAndOlderFilesAsTheirDescription) {
    TempDir dir(L"convwalk");
    for (const char* layout : {"7J", "6E"}) {
        SCOPED_TRACE(layout);
        const std::string description = std::string("layout ") + layout + "\n" + kTables;
        const auto native = walked(reader_testing::writeDocument(dir, L"native.tsd", description), false);
        // kTables describes four tables. The count also keeps two empty lists from passing as
        // equal.
        ASSERT_EQ(native.size(), 4u);
        for (const char* older : {"generation older 3\n", "generation older 5\n"})
            EXPECT_EQ(walked(reader_testing::writeDocument(dir, L"older.tsd", older + description), false),
                      native);
        const auto shapes = walked(reader_testing::writeDocument(dir, L"native.tsd", description), true);
        EXPECT_EQ(
            walked(reader_testing::writeDocument(dir, L"swapped.tsd", "order swapped\n" + description), true),
            shapes);
    }
}

// Random bytes over the main stream, or a shorter stream.
std::string damaged(const std::string& stream, std::mt19937& random, int copy) {
    std::string changed = stream;
    // Copies 4, 9, 14 and so on are cut to a length between 0 and one byte short of the whole. The
    // modulo needs a stream that is not empty, which the caller's size assertion ensures.
    if (copy % 5 == 4) {
        changed.resize(random() % changed.size());
        return changed;
    }
    // Most damage goes to the structure at the front of the file.
    const size_t reach = copy % 2 ? changed.size() : std::min<size_t>(changed.size(), 1024);
    // Makes one to six writes. Of each ten copies, 0, 2, 6 and 8 are hit within the first 1024
    // bytes and 1, 3, 5 and 7 anywhere. Positions may repeat and a new byte may equal the old one,
    // so a copy can come out unchanged.
    const int count = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i) changed[random() % reach] = static_cast<char>(random());
    return changed;
}

// A damaged copy may open or be refused. Either way dump must return, the temporary folder must be
// empty and the document must keep its bytes.
TEST(ConvertedDocumentDamage, DamagedSwappedAndOlderDocumentsGiveStatuses) {
    TempDir dir(L"convdamage");
    TempFolderScope temp(dir / L"temp");
    const std::string description = std::string("layout 7J\n") + kTables;
    const int kCopies = testing_support::testDepth(200, 2000);
    for (const char* kind : {"order swapped\n", "generation older 5\n", "generation older 3\n"}) {
        SCOPED_TRACE(kind);
        const std::string stream = reader_testing::mainStreamOf(
            reader_testing::writeDocument(dir, L"whole.tsd", kind + description));
        ASSERT_GT(stream.size(), 1024u);
        // The fixed seed starts again for each kind, so the random values are the same on every
        // run and the copy number in the trace is enough to find a failing case again.
        std::mt19937 random(20261214);
        const auto path = dir / L"damaged.tsd";
        int opened = 0, refused = 0;
        for (int copy = 0; copy < kCopies; ++copy) {
            SCOPED_TRACE(copy);
            reader_testing::writeMainStream(path, damaged(stream, random, copy));
            // Read back from disk instead of reusing the damaged stream, so that the comparison
            // covers the whole file and not only its main stream.
            const std::string before = testing_support::readFileBytes(path);
            const std::string text = dump(path);
            (text == "refused" ? refused : opened) += 1;
            ASSERT_EQ(temp.fileCount(), 0u) << "a working copy was left";
            ASSERT_EQ(testing_support::readFileBytes(path), before) << "the document was changed";
        }
        // Both outcomes must occur: if every copy were refused, reading damaged tables would go
        // untested, and if every copy opened, refusal would.
        EXPECT_GT(opened, 0);
        EXPECT_GT(refused, 0);
    }
}

}  // namespace
