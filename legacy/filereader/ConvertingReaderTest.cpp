// The readers from inside: the table-handle cache, the codes of a failed
// open, and converting reads through a converter of the test's own.
#include "CBrkfsBasedTSReader.h"
#include "CTSConvertingReader.h"
#include "NullConverter.h"
#include "ReaderCreator.h"
#include "TS7AppIDGen.h"
#include "convert/MapConverter.h"
#include "support/TempDir.h"
#include "testing/BigEndianStorageFile.h"
#include "testing/CompoundTestFiles.h"
#include "testing/ReaderTestFiles.h"

#include <gtest/gtest.h>
#include <tscompound/ObjectPool.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using reader_testing::ansiPath;
using reader_testing::writeDocument;
using testing_support::TempDir;

// Edition 1 fits the "layout 7J" documents written below, whose publications take 2474 bytes and
// stories 40.
std::shared_ptr<TSAppIDGen> japanese65() {
    return std::make_shared<TS7AppIDGen>(1, &CopyObjectPool, nullptr, nullptr);
}

template <typename Reader>
struct Opened {
    // Owned here, so the tests never call Close(), which deletes the reader itself.
    std::unique_ptr<Reader> reader;
    ReaderStatus status = kReaderRefused;
};

template <typename Reader>
Opened<Reader> openWith(const std::filesystem::path& path,
                        std::shared_ptr<TSAppIDGen> generator = japanese65()) {
    Opened<Reader> opened{std::make_unique<Reader>(generator)};
    TSAppIDHolder* holder = nullptr;
    generator->GetAppID(holder);
    opened.status = opened.reader->Open(ansiPath(path), holder, kFSOpenAsClosed);
    // Open() has added its own reference by now, also when it failed, so this gives back just the
    // one GetAppID took.
    ReleaseAppID(holder);
    return opened;
}

using CanonicalReader = CTSConvertingReader<CBrkfsBasedTSReader, NullConverter>;

// One publication table and count - 1 story tables, each with one record: tables(12) gives TIDs 0
// to 11 with the root at 0.
std::string tables(unsigned count) {
    std::string description = "layout 7J\ntable 24\nrecord\n";
    for (unsigned i = 1; i < count; ++i) description += "table 26\nrecord\n";
    return description;
}

TEST(ReaderTableCache, TheEleventhTableChecksInTheLowestTID) {
    // Declared first and so destroyed last, after the reader has closed its storage and the
    // directory has gone.
    compound_testing::ComScope com;
    TempDir dir(L"cache");
    auto opened = openWith<CanonicalReader>(writeDocument(dir, L"d.tsd", tables(12)));
    ASSERT_EQ(opened.status, kReaderOK);
    CanonicalReader& reader = *opened.reader;
    EXPECT_EQ(reader.tableCache().tids(), std::vector<TID>{0}) << "the root, checked at open";
    std::vector<uint8_t> record(40);
    for (TID tid = 1; tid <= 9; ++tid) ASSERT_EQ(reader.ReadRecordByRIX(tid, 0, record.data()), kReaderOK);
    std::vector<uint8_t> publication(2474);
    // The root is read again to make it the most recently used table. It is still the one that
    // leaves when TID 10 comes in, which shows that the lowest TID goes, not the least recently
    // used.
    ASSERT_EQ(reader.ReadRecordByRIX(0, 0, publication.data()), kReaderOK);
    ASSERT_EQ(reader.ReadRecordByRIX(10, 0, record.data()), kReaderOK);
    EXPECT_EQ(reader.tableCache().tids(), (std::vector<TID>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // An unknown table leaves the cache as it was.
    EXPECT_EQ(reader.ReadRecordByRIX(40, 0, record.data()), kReaderRefused);
    EXPECT_EQ(reader.tableCache().tids().size(), TableHandleCache::kCapacity);
    // TID 1 is now the lowest, so bringing the root back pushes it out.
    ASSERT_EQ(reader.ReadRecordByRIX(0, 0, publication.data()), kReaderOK);
    EXPECT_EQ(reader.tableCache().tids(), (std::vector<TID>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

struct OpenCode {
    const char* name;
    const char* description;
    ReaderStatus status;
};

TEST(ReaderOpenCodes, FailedOpensGiveTheirReason) {
    compound_testing::ComScope com;
    TempDir dir(L"codes");
    // The -1 answers come from Open() itself, after the library has opened the file. The last case
    // succeeds on a retry: the saved version is asked for first, the library has none, and the
    // committed one is opened.
    const OpenCode cases[] = {
        {"unclean, neither version", "versions none\nclose unclean\ntable 24\nrecord\n", 0x501C},
        {"no root table", "root none\ntable 24\nrecord\n", -1},
        {"root not a publication", "table 26\nrecord\n", -1},
        {"committed only", "versions committed\nclose unclean\ntable 24\nrecord\n", kReaderOK},
    };
    for (const OpenCode& code : cases) {
        SCOPED_TRACE(code.name);
        auto opened = openWith<CanonicalReader>(writeDocument(dir, L"d.tsd", code.description));
        EXPECT_EQ(opened.status, code.status);
    }
    // A version-6.5 English document of the other byte order, with no
    // byte-order procedure in the block.
    const std::vector<uint8_t> file = brkfs::test_files::bigEndianFile();
    reader_testing::writeMainStream(dir / L"swapped.tsd", std::string(file.begin(), file.end()));
    // An English generator for the English file, so the missing byte-order procedure is what the
    // open fails on; this code is not one that openFile() retries.
    auto english = std::make_shared<TS7AppIDGen>(0, &CopyObjectPool, nullptr, nullptr);
    EXPECT_EQ(openWith<CanonicalReader>(dir / L"swapped.tsd", english).status, 0x5008);
}

// Class 26 records widened from 40 to 42 bytes, each given a mark of two
// bytes; byte streams and publications copied; every other class unknown.
void widenStory(const uint8_t* source, uint8_t* destination) {
    std::memcpy(destination, source, 40);
    destination[40] = 0x5A;
    destination[41] = source[36];
}

struct WideningLayout {
    static constexpr uint8_t kLastClass = 52;
    // Class 27 has no row, which the refusal test relies on; a null function goes with equal sizes
    // on both sides.
    static constexpr ClassConversion kRows[] = {
        {13, 1, 1, nullptr}, {24, 2474, 2474, nullptr}, {26, 40, 42, &widenStory}};
    static constexpr ConversionMap kMap{kRows};
};

using WideningReader = CTSConvertingReader<CBrkfsBasedTSReader, MapConverter<WideningLayout>>;

struct InfoCase {
    uint8_t tableClass;
    uint32_t sourceSize;
    uint8_t expectedClass;
    uint32_t expectedSize;
};

struct ShortLayout {
    // Below class 26, so that class's row in the map must not count.
    static constexpr uint8_t kLastClass = 25;
    static constexpr ClassConversion kRows[] = {{24, 2474, 2474, nullptr}, {26, 40, 42, &widenStory}};
    static constexpr ConversionMap kMap{kRows};
};

TEST(MapConverter, TablesOutsideTheMapAreUnconvertible) {
    const InfoCase cases[] = {
        {24, 2474, 24, 2474},                // in the map
        {24, 2450, kUnconvertibleClass, 0},  // another layout's size
        {27, 24, kUnconvertibleClass, 0},    // not in the map
        {26, 40, kUnconvertibleClass, 0},    // in the map, but above the layout's last class
        {13, 1, kUnconvertibleClass, 0},
    };
    const MapConverter<ShortLayout> converter;
    for (const InfoCase& info : cases) {
        SCOPED_TRACE(unsigned{info.tableClass});
        // The count of 7 is a marker: the conversion may change the class and size but has to
        // leave it.
        TableInfo out{info.tableClass, info.sourceSize, 7};
        converter.ConvertTableInfo(info.tableClass, info.sourceSize, out, out.recordSize);
        EXPECT_EQ(out.tableClass, info.expectedClass);
        EXPECT_EQ(out.recordSize, info.expectedSize);
        EXPECT_EQ(out.count, 7u);
    }
}

class ConvertingReader : public ::testing::Test {
protected:
    // TIDs follow the order of the description: 0 the publication, 1 the stories, 2 the bytes, 3
    // the class 27 table.
    static void SetUpTestSuite() {
        // 2000 stories and 70,000 text bytes: both more than the scratch area holds.
        std::string description =
            "layout 7J\ntable 24\nrecord\ntable 26\nrecord count=2000\nu16 0 9\ntable 13\n";
        // Each line is 99 letters and a newline, 700 * 100 = 70,000 bytes. The letter changes from
        // line to line, so misplaced bytes show up.
        for (int i = 0; i < 700; ++i)
            description += "bytes \"" + std::string(99, static_cast<char>('a' + i % 26)) + "\\n\"\n";
        description += "table 27\nrecord count=3\n";
        dir_ = new TempDir(L"converting");
        path_ = writeDocument(*dir_, L"big.tsd", description);
    }
    static void TearDownTestSuite() { delete dir_; }

    compound_testing::ComScope com_;
    static TempDir* dir_;
    static std::filesystem::path path_;
};

TempDir* ConvertingReader::dir_ = nullptr;
std::filesystem::path ConvertingReader::path_;

// The scratch area holds 65536 / 40 = 1638 stories, so 2000 are read as 1638 and 362. The second
// piece must land at byte 1638 * 42 = 68,796 of the output; counting by the stored size would put
// it at 65,520.
TEST_F(ConvertingReader, RangesBeyondTheScratchAreaAreConvertedInPieces) {
    auto canonical = openWith<CanonicalReader>(path_);
    auto widening = openWith<WideningReader>(path_);
    ASSERT_EQ(canonical.status, kReaderOK);
    ASSERT_EQ(widening.status, kReaderOK);

    TableInfo info;
    ASSERT_EQ(widening.reader->GetTableInfo(1, info), kReaderOK);
    EXPECT_EQ(info.tableClass, 26);
    EXPECT_EQ(info.recordSize, 42u);
    ASSERT_EQ(info.count, 2000u);

    std::vector<uint8_t> stored(2000 * 40);
    ASSERT_EQ(canonical.reader->ReadRange(1, 0, 2000, stored.data()), kReaderOK);
    // One byte beyond the range, to catch a write past its end.
    std::vector<uint8_t> widened(2000 * 42 + 1, 0xCC);
    ASSERT_EQ(widening.reader->ReadRange(1, 0, 2000, widened.data()), kReaderOK);
    for (size_t i = 0; i < 2000; ++i) {
        ASSERT_EQ(std::memcmp(&widened[i * 42], &stored[i * 40], 40), 0) << i;
        ASSERT_EQ(widened[i * 42 + 40], 0x5A) << i;
        ASSERT_EQ(widened[i * 42 + 41], stored[i * 40 + 36]) << i;
    }
    EXPECT_EQ(widened.back(), 0xCC) << "written past the range";

    // Exactly one canonical record is written.
    std::vector<uint8_t> one(43, 0xCC);
    ASSERT_EQ(widening.reader->ReadRecordByRIX(1, 1999, one.data()), kReaderOK);
    EXPECT_EQ(std::vector<uint8_t>(one.begin(), one.end() - 1),
              std::vector<uint8_t>(widened.end() - 43, widened.end() - 1));
    EXPECT_EQ(one.back(), 0xCC);
    RID rid = 0;
    // A read by RID has to be converted once. The base finds the RIX and reads it without going
    // through the virtual ReadRecordByRIX, which would widen the record a second time.
    ASSERT_EQ(widening.reader->RIXToRID(1, 5, rid), kReaderOK);
    ASSERT_EQ(widening.reader->ReadRecordByRID(1, rid, one.data()), kReaderOK);
    EXPECT_EQ(std::memcmp(one.data(), &widened[5 * 42], 42), 0);
}

TEST_F(ConvertingReader, ByteStreamRangesBeyondTheScratchAreaAreWhole) {
    auto canonical = openWith<CanonicalReader>(path_);
    auto widening = openWith<WideningReader>(path_);
    TableInfo info;
    ASSERT_EQ(widening.reader->GetTableInfo(2, info), kReaderOK);
    ASSERT_EQ(info.count, 70000u);
    std::string stored(69990, '\0'), converted(69990, '\0');
    // 10 + 69,990 is exactly the 70,000 bytes of the table. The widening reader takes 65,536 and
    // then 4,454 bytes.
    ASSERT_EQ(canonical.reader->ReadRange(2, 10, 69990, stored.data()), kReaderOK);
    ASSERT_EQ(widening.reader->ReadRange(2, 10, 69990, converted.data()), kReaderOK);
    EXPECT_EQ(converted, stored);
}

struct BadRange {
    RIX first;
    uint32_t count;
    ReaderStatus status;
};

TEST_F(ConvertingReader, RefusedRangesLeaveTheBufferAlone) {
    auto widening = openWith<WideningReader>(path_);
    // 2001 exceeds the table and is refused outright. 1 + 2000 needs two pieces and fails the
    // reader's own check before the first; 1999 + 2 and the empty range fit one piece, and the
    // library refuses them before anything is converted.
    const BadRange cases[] = {
        {0, 2001, kReaderRefused}, {1, 2000, 0x5023}, {1999, 2, 0x5023}, {0, 0, 0x5023}};
    for (const BadRange& range : cases) {
        SCOPED_TRACE(std::to_string(range.first) + "+" + std::to_string(range.count));
        std::vector<uint8_t> buffer(2001 * 42, 0xCC);
        EXPECT_EQ(widening.reader->ReadRange(1, range.first, range.count, buffer.data()), range.status);
        EXPECT_EQ(buffer, std::vector<uint8_t>(2001 * 42, 0xCC));
    }
    // A class the converter does not know.
    TableInfo info;
    ASSERT_EQ(widening.reader->GetTableInfo(3, info), kReaderOK);
    EXPECT_EQ(info.tableClass, kUnconvertibleClass);
    EXPECT_EQ(info.recordSize, 0u);
    std::vector<uint8_t> buffer(64, 0xCC);
    // Size 0 stops both calls before a source byte is read.
    EXPECT_EQ(widening.reader->ReadRecordByRIX(3, 0, buffer.data()), kReaderRefused);
    EXPECT_EQ(widening.reader->ReadRange(3, 0, 3, buffer.data()), kReaderRefused);
    EXPECT_EQ(buffer, std::vector<uint8_t>(64, 0xCC));
}

}  // namespace
