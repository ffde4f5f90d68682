#include "ExtentEntry.h"
#include "IndexRecord.h"
#include "TSFileHeader.h"
#include "TableDirEntry.h"
#include "brkfs/ClassDescriptor.h"
#include "brkfs/TSAppID.h"

#include <gtest/gtest.h>

#include <cstring>

namespace brkfs {
namespace {

// The bytes a fresh header puts on disk, little-endian at the documented offsets.
TEST(StorageLayout, NewHeaderBytesSitAtTheirOffsets) {
    TSFileHeader header;
    header.endOfSpace = 0x11223344;
    header.savedRoot = IndexRecord{0, 1, 0x0203, 0x04050607, 0xFFFF};
    header.extentCount = 3;
    header.extentOffset = 0x00001240;
    header.appVersion = 0x8632;
    uint8_t bytes[sizeof header];
    std::memcpy(bytes, &header, sizeof header);

    struct Expect {
        size_t offset;
        std::vector<uint8_t> value;
    };
    const Expect table[] = {
        {6, {0xFF, 0x99}},               // mark 0x99FF
        {10, {0x09, 0x02}},              // format 521
        {12, {6, 0, 12, 0}},             // allocation and growth shifts
        {22, {0x44, 0x33, 0x22, 0x11}},  // end of space
        {38, {1}},
        {44, {0, 1, 0x03, 0x02, 0x07, 0x06, 0x05, 0x04, 0xFF, 0xFF}},  // saved root
        {84, {0x00, 0xF0}},                                            // largest chunk 61440
        {90, {0xFF, 0xFF}},                                            // no root table
        {102, {3, 0, 0x40, 0x12, 0, 0}},                               // extent count and offset
        {108, {0x53, 0x54, 0x32, 0x86}},                               // signature, application version
    };
    for (const Expect& expect : table) {
        for (size_t i = 0; i < expect.value.size(); ++i) {
            EXPECT_EQ(bytes[expect.offset + i], expect.value[i]) << "offset " << expect.offset + i;
        }
    }
}

TEST(StorageLayout, ClassDescriptorBytes) {
    ClassDescriptor descriptor{0x0B, 5, 8, 104, 76, 19, 0x01020304};
    uint8_t bytes[sizeof descriptor];
    std::memcpy(bytes, &descriptor, sizeof descriptor);
    const uint8_t expected[14] = {0x0B, 0, 5, 8, 104, 0, 76, 0, 19, 0, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof expected), 0);
}

}  // namespace
}  // namespace brkfs
