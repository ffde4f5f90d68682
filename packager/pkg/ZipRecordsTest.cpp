/*
 * Checks the byte layout of the zip records and the hex text and DOS time helpers that the package
 * code uses with them. The first test looks at single bytes at known offsets, and the two table
 * tests compare whole records in both directions against bytes written out by hand. That matters
 * because a plain round trip would still pass if reader and writer shared the same mistake. The
 * last two tests pin down number and text conversions at their edges.
 */
#include "ZipRecords.h"

#include "DosDateTime.h"
#include "pkg/BasePkgHexStrings.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <vector>

namespace pkg::zip {
namespace {

TEST(ZipRecords, FieldsAreLittleEndianAtTheirOffsets) {
    ZpCentralDirHeader header;
    header.versionMadeBy = 45;
    header.method = 8;
    // Four different bytes make a swapped order visible: 0x44 must come first, at offset 16, and
    // 0x11 last, at offset 19.
    header.crc = 0x11223344;
    header.compressedSize = kMax32;
    header.nameLength = 0x0102;
    header.localHeaderOffset = 0xA1B2C3D4;
    const auto bytes = header.ToBytes();
    EXPECT_EQ(bytes[0], 0x50);
    EXPECT_EQ(bytes[1], 0x4B);
    EXPECT_EQ(bytes[2], 0x01);
    EXPECT_EQ(bytes[3], 0x02);
    EXPECT_EQ(bytes[4], 45);
    EXPECT_EQ(bytes[10], 8);
    EXPECT_EQ(bytes[16], 0x44);
    EXPECT_EQ(bytes[19], 0x11);
    EXPECT_EQ(bytes[20], 0xFF);
    EXPECT_EQ(bytes[28], 0x02);
    EXPECT_EQ(bytes[29], 0x01);
    EXPECT_EQ(bytes[42], 0xD4);
    EXPECT_EQ(bytes[45], 0xA1);
    ZpCentralDirHeader back;
    back.FromBytes(bytes);
    EXPECT_EQ(back.localHeaderOffset, 0xA1B2C3D4u);
    EXPECT_EQ(back.crc, 0x11223344u);

    ZpZip64EndOfCentralDir end64;
    ZpEndOfCentralDir end;
    end.totalEntries = 0xFFFF;
    end.centralDirOffset = 1234;
    end64.FillFrom(end);
    // The record's 56 bytes less the 12 of its signature and size field.
    EXPECT_EQ(end64.recordSize, 44u);
    EXPECT_EQ(end64.versionMadeBy, 45);
    EXPECT_EQ(end64.totalEntries, 0xFFFFu);
    EXPECT_EQ(end64.centralDirOffset, 1234u);
    const auto locator = ZpZip64EndLocator{}.ToBytes();
    EXPECT_EQ(locator[3], 0x07);
    ZpDataDescriptor descriptor;
    descriptor.compressedSize = 5;
    descriptor.zip64 = true;
    EXPECT_EQ(descriptor.Size(), 24u);
    // Offset 8 is the first byte after signature and CRC, so the low byte of the compressed size
    // belongs there.
    EXPECT_EQ(descriptor.ToBytes()[8], 5);
}

// The array type admits only literals of eight characters plus the terminator, and it keeps
// embedded zero bytes, which a plain char pointer with a length search would cut off.
ZpMacExtra MacExtra(const char (&typeAndCreator)[9]) {
    ZpMacExtra mac;
    for (size_t i = 0; i < mac.typeAndCreator.size(); ++i)
        mac.typeAndCreator[i] = static_cast<uint8_t>(typeAndCreator[i]);
    return mac;
}

ZpDataDescriptor Descriptor(uint32_t crc, uint64_t compressedSize, uint64_t uncompressedSize, bool zip64) {
    ZpDataDescriptor descriptor;
    descriptor.crc = crc;
    descriptor.compressedSize = compressedSize;
    descriptor.uncompressedSize = uncompressedSize;
    descriptor.zip64 = zip64;
    return descriptor;
}

// One table of byte vectors per record: reading the bytes gives the value, and writing the value
// gives the bytes, so the reader and the writer are held to the same field list.
TEST(ZipRecords, MacExtraReadsAndWritesTheSameBytes) {
    const struct {
        std::vector<uint8_t> bytes;
        ZpMacExtra value;
    } kVectors[] = {
        {{0x05, 0x27, 0x0C, 0x00, 'Z', 'P', 'I', 'T', 'T', 'E', 'X', 'T', 't', 't', 'x', 't'},
         MacExtra("TEXTttxt")},
        {{0x05, 0x27, 0x0C, 0x00, 'Z', 'P', 'I', 'T', 0, 0, 0, 0, 0xFF, 0x01, 0x80, 0x7F},
         MacExtra("\0\0\0\0\xFF\x01\x80\x7F")},
    };
    for (const auto& [bytes, value] : kVectors) {
        ZpMacExtra read;
        read.FromData(bytes.data());
        EXPECT_EQ(read, value);
        const auto written = value.ToBytes();
        EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), bytes);
    }
}

TEST(ZipRecords, DataDescriptorReadsAndWritesTheSameBytes) {
    // The second vector shows that 0xFFFFFFFF is an ordinary size in the short layout; the third
    // needs all eight bytes of its uncompressed size.
    const struct {
        std::vector<uint8_t> bytes;
        ZpDataDescriptor value;
    } kVectors[] = {
        {{0x50, 0x4B, 0x07, 0x08, 0x44, 0x33, 0x22, 0x11, 0x05, 0x00, 0x00, 0x00, 0x0A, 0x01, 0x00, 0x00},
         Descriptor(0x11223344, 5, 0x10A, false)},
        {{0x50, 0x4B, 0x07, 0x08, 0xEF, 0xBE, 0xAD, 0xDE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
         Descriptor(0xDEADBEEF, 0xFFFFFFFF, 0, false)},
        {{0x50, 0x4B, 0x07, 0x08, 0x44, 0x33, 0x22, 0x11, 0x05, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
         Descriptor(0x11223344, 5, 0x0102030405060708ull, true)},
    };
    for (const auto& [bytes, value] : kVectors) {
        EXPECT_EQ(value.Size(), bytes.size());
        ZpDataDescriptor read;
        // The layout has to be handed over before reading, because the bytes do not reveal it.
        read.zip64 = value.zip64;
        read.FromData(bytes.data());
        EXPECT_EQ(read, value);
        const auto written = value.ToBytes();
        // ToBytes() returns 24 bytes in either layout, so only the first Size() of them are
        // compared.
        EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.begin() + value.Size()), bytes);
    }
}

TEST(ZipRecords, HexTextsKeepLowByteFirst) {
    const auto& hex = pkg::BasePkgHexStrings::Instance();
    // The low byte 0x21 is written first, giving "215A", the order the number has in the file.
    EXPECT_EQ(hex.ToText16(0x5A21), "215A");
    EXPECT_EQ(hex.ToNumber16("215A"), 0x5A21);
    // Missing high digits count as zero, while a lone digit, as in the next check, makes no byte
    // at all and gives 0.
    EXPECT_EQ(hex.ToNumber16("21"), 0x0021);
    EXPECT_EQ(hex.ToNumber8("A"), 0);
    // The string has five characters with a zero byte in the middle, and the digits after it do
    // not count. The literal is split because "\05" would be read as one octal escape.
    EXPECT_EQ(hex.ToNumber32(std::string("21\0"
                                         "5A",
                                         5)),
              0x21u);
    EXPECT_EQ(hex.ToText64(0x0102030405060708ull), "0807060504030201");
    EXPECT_EQ(hex.ToNumber64("0807060504030201"), 0x0102030405060708ull);
    uint8_t bytes[3] = {};
    // count goes in as the room in the buffer and comes out as the bytes stored, here 2, while the
    // return value is the full length of 3. The third byte stays untouched.
    size_t count = 2;
    EXPECT_EQ(hex.TextToBytes("ABCDEF", bytes, &count), 3u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(bytes[1], 0xCD);
    EXPECT_EQ(bytes[2], 0);
    // Without a buffer the call just tells how many bytes the text stands for.
    EXPECT_EQ(hex.TextToBytes("ABCDEF", nullptr, nullptr), 3u);
    EXPECT_EQ(hex.BytesToText(bytes, 2), "ABCD");
}

TEST(ZipRecords, DosStampsRoundSecondsUpAndClampOldYears) {
    EXPECT_EQ(DosDateTime::Pack(1979, 12, 31, 23, 59, 58), 0x00150000u);
    // Year 0 since 1980, month 1 shifted by 5 and day 1 give 0x21 in the high half.
    EXPECT_EQ(DosDateTime::Pack(1980, 1, 1, 0, 0, 0), 0x00210000u);
    const uint32_t stamp = DosDateTime::Pack(2024, 2, 29, 10, 1, 0);
    EXPECT_EQ(DosDateTime::DateOf(stamp), ((2024 - 1980) << 9) | (2 << 5) | 29);
    EXPECT_EQ(DosDateTime::TimeOf(stamp), (10 << 11) | (1 << 5));

    struct tm local = {};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 29;
    local.tm_hour = 10;
    local.tm_min = 0;
    // DOS time counts in steps of two seconds, so 59 rounds up to 60 and carries into the minute:
    // 10:00:59 must give the same stamp as 10:01:00.
    local.tm_sec = 59;
    // A negative value lets the C runtime work out daylight saving time for that date itself.
    local.tm_isdst = -1;
    const __time64_t at = _mktime64(&local);
    EXPECT_EQ(DosDateTime::FromTime(at), stamp);
}

}  // namespace
}  // namespace pkg::zip
