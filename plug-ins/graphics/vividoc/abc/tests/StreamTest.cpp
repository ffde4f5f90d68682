/*
 * Checks the stream's integer encodings and that writing appends to the owner's array.
 */
#include "vividoc_abc/BufferStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(AbcStream, WritesU30AsSevenBitGroupsLowFirst) {
    // The values sit on both sides of the points where another byte is needed, such as 127 and
    // 128. For 300, or 2 * 128 + 44, the bytes are 44 with the high bit, 0xAC, then 2.
    const std::pair<std::uint32_t, Bytes> kVectors[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
        {0x10000000, {0x80, 0x80, 0x80, 0x80, 0x01}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& [value, bytes] : kVectors) {
        Bytes out;
        orsk::BufferStream stream(out);
        stream.WriteU30(value);
        EXPECT_EQ(out, bytes) << value;
    }
}

TEST(AbcStream, BufferStreamAppendsToItsOwnersArrayAndLeavesIt) {
    Bytes out{0xAA};
    {
        orsk::BufferStream stream(out);
        // Low byte first: 0x2E10 becomes 0x10, 0x2E.
        stream.WriteU16(0x2E10);
        const std::uint8_t more[] = {1, 2, 3};
        stream.Write(more, sizeof more);
        // A count of zero appends nothing.
        stream.Write(more, 0);
    }
    EXPECT_EQ(out, (Bytes{0xAA, 0x10, 0x2E, 1, 2, 3}));
}

}  // namespace
