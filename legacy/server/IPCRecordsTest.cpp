// The records both sides share, against the bytes the protocol lays out.
#include "tsipc/IPCRecords.h"

#include "testing/RawClient.h"
#include "tsipc/SharedRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace tsipc;
using server_testing::Bytes;

// Checks both directions, record to bytes and bytes to record. The size is asserted first because
// writeShared and memcmp below rely on the two sizes being equal.
template <typename Record>
void expectBytes(const Record& record, const Bytes& bytes) {
    ASSERT_EQ(sizeof record, bytes.size());
    Bytes written(sizeof record);
    writeShared(written.data(), record);
    EXPECT_EQ(written, bytes);
    const auto read = readShared<Record>(bytes.data());
    EXPECT_EQ(std::memcmp(&read, bytes.data(), bytes.size()), 0);
}

// Most values have a different number in each byte, so a swapped, shifted or wrongly ordered field
// shows up.
TEST(IPCRecords, FieldsLieWhereTheProtocolPutsThem) {
    expectBytes(OpenRequest{0, 0, 0x0302}, {0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 0, 0});
    // The fields take 4 + 8 + 2 + 4 + 4 = 22 bytes: the 64-bit handle starts at offset 4, with no
    // padding before it or at the end.
    expectBytes(
        HandleRequest{8, 0x0807060504030201ull, 0x0B0A, 0x0F0E0D0C, 0x13121110},
        {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13});
    expectBytes(OpenReply{0x0FFFFFFF, 0xFFFFFFFF89ABCDEFull},
                {0xFF, 0xFF, 0xFF, 0x0F, 0xEF, 0xCD, 0xAB, 0x89, 0xFF, 0xFF, 0xFF, 0xFF});
    expectBytes(RootTableReply{0, 0xFFFF}, {0, 0, 0, 0, 0xFF, 0xFF});
    expectBytes(ValueReply{0x5023, 0x01020304}, {0x23, 0x50, 0, 0, 4, 3, 2, 1});
    expectBytes(TableInfoReply{0, 26, {0, 0, 0}, 40, 0x0102},
                {0, 0, 0, 0, 26, 0, 0, 0, 40, 0, 0, 0, 2, 1, 0, 0});
    expectBytes(RecordsReply{0xFFFFFFFF, 40}, {0xFF, 0xFF, 0xFF, 0xFF, 40, 0, 0, 0});
    expectBytes(FormatVersionReply{0, 0x8632}, {0, 0, 0, 0, 0x32, 0x86});
}

TEST(IPCRecords, TheRawClientsRequestsAreTheSharedRecords) {
    expectBytes(HandleRequest{8, 0x1122334455667788ull, 7, 9, 11},
                server_testing::rangeRequest(0x1122334455667788ull, 7, 9, 11));
    const Bytes open = server_testing::openRequest("ab");
    // Only the fixed 12 bytes are compared; the path follows them, and its length, 2, sits at
    // offset 8.
    EXPECT_EQ(Bytes(open.begin(), open.begin() + 12), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
}

}  // namespace
