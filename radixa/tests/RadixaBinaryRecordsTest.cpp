#include "RadixaBinaryFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vintrel_private::radixa_binary {
namespace {

using Bytes = std::vector<unsigned char>;

// A record and its bytes: as the writer stores it and as a file in the other
// byte order holds it. The reader must read both to the record, the writer
// must write the first.
template <typename Record>
struct Vector {
    Record value;
    Bytes little;
    Bytes big;
};

template <typename Record>
void expectBothDirections(const std::vector<Vector<Record>>& vectors) {
    for (const auto& vector : vectors) {
        SCOPED_TRACE(::testing::PrintToString(vector.little));
        ASSERT_EQ(vector.little.size(), fieldBytes<Record>());
        ASSERT_EQ(vector.big.size(), fieldBytes<Record>());
        EXPECT_EQ(readRecord<Record>(vector.little.data(), false), vector.value);
        EXPECT_EQ(readRecord<Record>(vector.big.data(), true), vector.value);
        std::string written;
        appendRecord(written, vector.value);
        EXPECT_EQ(Bytes(written.begin(), written.end()), vector.little);
    }
}

TEST(RadixaBinaryRecords, EveryRecordReadsInBothOrdersAndWritesLittleEndian) {
    expectBothDirections<FileHeader>({
        {{0, 1, 3, 0},
         {0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00},
         {0x00, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00}},
        {{kSwappedBit, 0x0102, 0x8001, 0xFFFF},
         {0x01, 0x02, 0x01, 0x01, 0x80, 0xFF, 0xFF},
         {0x01, 0x01, 0x02, 0x80, 0x01, 0xFF, 0xFF}},
    });
    expectBothDirections<BlockHeader>({
        {{0x2A6D0, -2, 0x0102, 0, 0xFFFF},
         {0xD0, 0xA6, 0x02, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0x01, 0x00, 0x00, 0xFF, 0xFF},
         {0x00, 0x02, 0xA6, 0xD0, 0xFF, 0xFF, 0xFF, 0xFE, 0x01, 0x02, 0x00, 0x00, 0xFF, 0xFF}},
    });
    expectBothDirections<RadicalStrokeHeader>({
        {{20, 0x21, 1, 2}, {0x14, 0x21, 0x01, 0x02}, {0x14, 0x21, 0x01, 0x02}},
    });
    // A pair is two single bytes, radical first, whatever the file's order.
    expectBothDirections<RadicalStrokePair>({
        {{200, 3}, {0xC8, 0x03}, {0xC8, 0x03}},
    });
    expectBothDirections<CollectionEntry>({
        {{.radical = 200, .radicalStrokes = 3, .residualStrokes = 17, .cid = 0x5A11},
         {0x11, 0x5A, 0xC8, 0x03, 0x11},
         {0x5A, 0x11, 0xC8, 0x03, 0x11}},
    });
    expectBothDirections<ReadingHeader>({
        {{{1, 0, 255, 2}}, {0x01, 0x00, 0xFF, 0x02}, {0x01, 0x00, 0xFF, 0x02}},
    });
    expectBothDirections<ReadingSize>({
        {{70}, {0x46}, {0x46}},
    });
    expectBothDirections<DictionaryPosition>({
        {{.volume = 2, .page = 0x1234, .position = 5, .virtualFlag = 1},
         {0x02, 0x34, 0x12, 0x05, 0x01},
         {0x02, 0x12, 0x34, 0x05, 0x01}},
    });
}

}  // namespace
}  // namespace vintrel_private::radixa_binary
