// Damaged copies of a generated document opened and read through: every
// answer is a status, and no working copy outlives its reader.
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/DirectoryEntries.h"
#include "testing/ReaderTestFiles.h"
#include "tscompound/CompoundLayout.h"
#include "tsdump/ReaderDump.h"
#include "tsreader/TSFileReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using reader_testing::ansiPath;
using reader_testing::TempFolderScope;
using testing_support::TempDir;

// A few tables, one of them two-level, so damage reaches the header, the class
// descriptors, the table directory and chunks of every kind.
constexpr const char* kDocument = R"(
layout 7J
table 24
record
text 16 32 "publication"
table 26
record count=600
u16 0 1
table 13
bytes "some text of the document"
table 27
record count=5 fill=0x41
storage ObjectPool
stream ObjectPool/Object1 "embedded"
)";

uint32_t u32At(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

struct Span {
    size_t from, length;
};

// Where the storage file keeps what: the header, the descriptor table and the
// rest (directory and chunks), as its header says.
std::vector<Span> regionsOf(const std::string& stream) {
    const size_t descriptors = u32At(stream, 86);
    const size_t classCount = static_cast<uint8_t>(stream[42]);
    return {{0, 154}, {descriptors, classCount * 14}, {154, stream.size() - 154}};
}

TEST(ReaderDamage, DamagedDocumentsGiveStatusesAndLeaveNoWorkingCopy) {
    TempDir dir(L"rdamage");
    const auto original = reader_testing::writeDocument(dir, L"original.tsd", kDocument);
    const std::string stream = reader_testing::mainStreamOf(original);
    ASSERT_GT(stream.size(), 4096u);
    const auto regions = regionsOf(stream);
    ASSERT_LE(regions[1].from + regions[1].length, stream.size());

    TempFolderScope temp(dir / L"temp");
    std::mt19937 random(20261214);
    const auto damaged = dir / L"damaged.tsd";
    int opened = 0, refused = 0, tablesRead = 0;
    const int kCopies = testing_support::testDepth(400, 20000);
    for (int copy = 0; copy < kCopies; ++copy) {
        std::string changed = stream;
        const int kind = copy % 4;
        if (kind < 3) {
            const Span region = regions[kind];
            const int count = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < count; ++i)
                changed[region.from + random() % region.length] = static_cast<char>(random());
        } else {
            changed.resize(random() % changed.size());
        }
        reader_testing::writeMainStream(damaged, changed);
        SCOPED_TRACE(copy);
        ITSReader* reader = GetTSFileReader(ansiPath(damaged).c_str());
        if (!reader) {
            ++refused;
        } else {
            ++opened;
            const std::string text = tsdump::dumpReader(*reader, {true, {}});
            tablesRead += text.find("\nrecords ") != std::string::npos;
            EXPECT_EQ(reader->Close(), kReaderOK);
        }
        ASSERT_EQ(temp.fileCount(), 0u) << "a working copy was left";
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(tablesRead, 0);
}

namespace layout = tscompound::layout;

// One word of a named directory entry.
struct EntryWord {
    std::wstring entry;
    size_t field;
    uint32_t value;
};

// The shapes of damage users met, each in the directory entries of a
// document's compound file: the platform's storage would go round a loop for
// ever or copy a main stream of gigabytes into the working copy. The reader
// refuses them as documents it does not know, before the storage reads them;
// a damaged picture of an embedded object is left out of the working copy,
// which the reader never reads it from.
TEST(ReaderDamage, DamagedDirectoryEntriesAreRefusedOrTheirPictureLeftOut) {
    TempDir dir(L"rentries");
    const auto original = reader_testing::writeDocument(dir, L"original.tsd", R"(
layout 7J
table 24
record
text 16 32 "publication"
table 13
bytes "some text of the document"
pool-object 12 presentation-elsewhere metafile 80 80
pool-object 12 native png 24 24
)");
    const std::string bytes = testing_support::readFileBytes(original);
    const struct {
        const char* what;
        std::vector<EntryWord> words;
        bool opens;
    } shapes[] = {
        {"main stream size 0x7FFFFFFF", {{L"Tessarine", layout::kSizeAt, 0x7FFFFFFF}}, false},
        {"main stream size 0x3FFFFFFF", {{L"Tessarine", layout::kSizeAt, 0x3FFFFFFF}}, false},
        {"main stream size 0xFFFFFFFA", {{L"Tessarine", layout::kSizeAt, 0xFFFFFFFA}}, false},
        {"main stream's right sibling outside the directory",
         {{L"Tessarine", layout::kRightSiblingAt, 0x7FFF}},
         false},
        {"main stream's siblings the root and far outside",
         {{L"Tessarine", layout::kLeftSiblingAt, 0}, {L"Tessarine", layout::kRightSiblingAt, 0xFFFFFF00}},
         false},
        {"a picture's size 0x7FFFFFFF", {{L"\x02OLEPres000", layout::kSizeAt, 0x7FFFFFFF}}, true},
        {"sound", {}, true},
    };
    TempFolderScope temp(dir / L"temp");
    const auto damaged = dir / L"damaged.tsd";
    for (const auto& shape : shapes) {
        std::string changed = bytes;
        for (const EntryWord& word : shape.words)
            ASSERT_TRUE(compound_testing::setEntryWord(changed, word.entry, word.field, word.value))
                << shape.what;
        testing_support::writeFileBytes(damaged, changed);
        const uint16_t version = TSUtils::GetTSFileVersion(ansiPath(damaged));
        ITSReader* reader = GetTSFileReader(ansiPath(damaged).c_str());
        EXPECT_EQ(reader != nullptr, shape.opens) << shape.what;
        EXPECT_EQ(version != TSUtils::kNotLegacyDocument, shape.opens) << shape.what;
        if (reader) {
            EXPECT_NE(tsdump::dumpReader(*reader, {true, {}}).find("\nrecords "), std::string::npos)
                << shape.what;
            EXPECT_EQ(reader->Close(), kReaderOK);
        }
        EXPECT_EQ(temp.fileCount(), 0u) << shape.what << ": a working copy was left";
    }
}

}  // namespace
