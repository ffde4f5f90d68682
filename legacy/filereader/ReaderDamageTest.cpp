// Damaged copies of a generated document opened and read through: every
// answer is a status, and no working copy outlives its reader.
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/ReaderTestFiles.h"
#include "tsdump/ReaderDump.h"
#include "tsreader/TSFileReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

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
    const int kCopies = testing_support::testDepth(2000, 20000);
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

}  // namespace
