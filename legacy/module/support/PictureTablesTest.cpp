/*
 * Runs the picture table readers on documents held in memory and compares the bytes they return.
 * The helpers build a picture record with a kind and a table number, and picture data with version
 * bytes from offset 10. The byte tables given to PictureDocument are numbered from kTable upward,
 * so kTable + 1 is the second one. The cases cover header detection, chunked reading, refusals,
 * trimming and the offset walk of graphic tables.
 */
#include "PictureTesting.h"

#include "RecordFields.h"
#include "marvosa/MVXferBytes.h"
#include "tsmodule/PictureTables.h"

#include <gtest/gtest.h>

#include <memory>

using picture_testing::Bytes;
using picture_testing::contentOf;
using picture_testing::PictureDocument;
using picture_testing::zerosThen;
using recovery_testing::MemoryTSReader;

namespace {

constexpr uint16_t kTable = picture_testing::kFirstByteTable;

Bytes pictureRecord(uint8_t kind, uint16_t tid = kTable) {
    Bytes record(258, 0);
    record[0] = kind;
    // ReadPictureTableOf takes its table number from offset 48; ReadPictureTable gets the number
    // as an argument and does not look here.
    record_fields::setU16(record.data(), 48, tid);
    return record;
}

// Picture data whose bytes 10 to 13 say which version of its format it is.
Bytes pictureData(uint32_t size, const Bytes& version, uint8_t fill = 0x33) {
    // The default fill is neither 0xFF nor a version byte, so the data carries just the marks a
    // test puts in. An empty version leaves bytes 10 to 13 at the fill.
    Bytes data(size, fill);
    std::copy(version.begin(), version.end(), data.begin() + 10);
    return data;
}

const Bytes kVersion1 = {0x11, 0x01};
const Bytes kVersion2 = {0x00, 0x11, 0x02, 0xFF};

}  // namespace

TEST(PictureHeaderKind, KnowsBothVersionsOnlyForItsKinds) {
    // 14 bytes are the least PictureHeaderKind may be given, as it reads up to byte 13.
    const Bytes one = pictureData(14, kVersion1), two = pictureData(14, kVersion2), other = pictureData(14, {});
    for (const uint8_t kind : {9, 11, 15}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(PictureHeaderKind(pictureRecord(kind).data(), one.data()), 1);
        EXPECT_EQ(PictureHeaderKind(pictureRecord(kind).data(), two.data()), 2);
        EXPECT_EQ(PictureHeaderKind(pictureRecord(kind).data(), other.data()), 0);
    }
    for (const uint8_t kind : {2, 6, 7, 8, 10})
        EXPECT_EQ(PictureHeaderKind(pictureRecord(kind).data(), two.data()), 0) << int{kind};
}

TEST(PictureTable, ReadsInChunksWithTheFileHeaderWhereTheFormatNeedsIt) {
    const Bytes large = pictureData(3 * kPictureChunk + 7, kVersion1);
    const Bytes plain = pictureData(100, kVersion1);
    const Bytes short14 = pictureData(14, kVersion1);
    PictureDocument document({}, {large, plain, short14});
    document.open();
    EXPECT_EQ(contentOf(ReadPictureTable(pictureRecord(9).data(), kTable)), zerosThen(large));
    // Four reads of at most 20480 bytes from RIX 0 upward.
    const auto calls = document.reader().calls();
    EXPECT_EQ(calls->of(MemoryTSReader::Call::ReadRange), 4u);
    for (const uint32_t rix : {0u, kPictureChunk, 2 * kPictureChunk, 3 * kPictureChunk})
        EXPECT_EQ(calls->of(MemoryTSReader::Call::ReadRange, kTable, rix), 1u) << rix;
    // Kind 7 gets no file header although its data carries the version bytes.
    EXPECT_EQ(contentOf(ReadPictureTable(pictureRecord(7).data(), kTable + 1)), plain);
    // A first chunk of 14 bytes is too short to be tested.
    EXPECT_EQ(contentOf(ReadPictureTable(pictureRecord(9).data(), kTable + 2)), short14);
}

TEST(PictureTable, RefusesWhatItCannotRead) {
    PictureDocument document({}, {pictureData(2 * kPictureChunk, {}), Bytes{}, pictureData(kPictureChunk, {})});
    // The first chunk is read before this failure and must be dropped, not returned as part of a
    // picture.
    document.reader().failRIX(kTable, kPictureChunk);
    document.open();
    const Bytes record = pictureRecord(6);
    EXPECT_EQ(ReadPictureTable(record.data(), 0xFFFF), nullptr);
    EXPECT_EQ(ReadPictureTable(record.data(), kTable), nullptr) << "a failed second chunk";
    EXPECT_EQ(ReadPictureTable(record.data(), kTable + 1), nullptr) << "an empty table";
    EXPECT_EQ(ReadPictureTable(record.data(), 40), nullptr) << "a missing table";
}

TEST(PictureTable, RefusesATableOverTheLimitBeforeReadingIt) {
    std::vector<MemoryTSReader::Table> tables(2);
    tables[0].tableClass = 24;
    tables[0].recordSize = TS65Support::kPublicationRecordSize;
    tables[0].records = {Bytes(TS65Support::kPublicationRecordSize, 0)};
    tables[1].tableClass = 1;
    tables[1].recordSize = 1;
    tables[1].records = picture_testing::byteTable(pictureData(64, {}));
    // The table holds 64 bytes but claims one more than the limit, so the refusal must come from
    // the count, before any ReadRange.
    tables[1].claimedCount = kPictureTableLimit + 1;
    auto* reader = new MemoryTSReader(tables);
    const auto calls = reader->calls();
    support_testing::SupportScope scope;
    ASSERT_EQ(scope.open(reader), 0);
    EXPECT_EQ(ReadPictureTable(pictureRecord(6).data(), 1), nullptr);
    EXPECT_EQ(calls->of(MemoryTSReader::Call::ReadRange), 0u);
}

TEST(PictureTable, TrimsASecondVersionPictureAfterItsEnd) {
    Bytes ending = pictureData(300, kVersion2);
    ending[200] = 0xFF;
    ending[250] = 0xFF;  // the last 0xFF: the picture ends there
    Bytes endsRight = pictureData(300, kVersion2);
    endsRight[298] = 0x00;
    endsRight[299] = 0xFF;
    // The stream is 512 + 20520 = 21032 bytes long, so its last 20480 start at data byte 40, past
    // the 0xFF that the version has at byte 13.
    Bytes onlyFirst = pictureData(kPictureChunk + 40, kVersion2, 0x00);
    Bytes firstVersion = pictureData(300, kVersion1);
    firstVersion[250] = 0xFF;
    PictureDocument document({}, {ending, endsRight, onlyFirst, firstVersion});
    document.open();
    Bytes trimmed = zerosThen(ending);
    // The file header and the 250 bytes before the last 0xFF stay; the earlier 0xFF at 200 does
    // not end the picture.
    trimmed.resize(512 + 250);
    EXPECT_EQ(contentOf(ReadPictureTableOf(pictureRecord(9, kTable).data())), trimmed);
    EXPECT_EQ(contentOf(ReadPictureTableOf(pictureRecord(9, kTable + 1).data())), zerosThen(endsRight));
    // Among the last 20480 bytes there is no 0xFF: nothing is cut.
    EXPECT_EQ(contentOf(ReadPictureTableOf(pictureRecord(11, kTable + 2).data())), zerosThen(onlyFirst));
    EXPECT_EQ(contentOf(ReadPictureTableOf(pictureRecord(15, kTable + 3).data())), zerosThen(firstVersion));
}

namespace {

void putWord(Bytes& table, uint32_t at, uint32_t value) {
    if (table.size() < at + 4) table.resize(at + 4, 0);
    record_fields::setU32(table.data(), at, value);
}

}  // namespace

TEST(GraphicTable, FollowsItsHeadersToThePicture) {
    // p = 20 + 12 = 32; p += 8 at 36 -> 40; p += 4 at 64 -> 44; start = 44 + 30 at 68 = 74.
    Bytes table(90, 0xAB);
    putWord(table, 8, 20);
    putWord(table, 36, 8);
    putWord(table, 64, 4);
    putWord(table, 68, 30);
    Bytes outside = table;
    // In 32 bits 44 + 0xFFFFFFF0 would come to 28, inside the table; the 64-bit sum lies past the
    // end and is refused.
    putWord(outside, 68, 0xFFFFFFF0);  // the start wraps past the end
    Bytes farWord = table;
    // In 32 bits 0xFFFFFFF8 + 12 would come to 4 and the next word would be read at 8; the 64-bit
    // position is refused.
    putWord(farWord, 8, 0xFFFFFFF8);  // the next word would lie outside
    PictureDocument document({}, {table, outside, farWord, Bytes(12, 0)});
    document.open();
    EXPECT_EQ(contentOf(ReadGraphicTable(kTable)), Bytes(table.begin() + 74, table.end()));
    EXPECT_EQ(ReadGraphicTable(kTable + 1), nullptr);
    EXPECT_EQ(ReadGraphicTable(kTable + 2), nullptr);
    EXPECT_EQ(ReadGraphicTable(kTable + 3), nullptr);
}
