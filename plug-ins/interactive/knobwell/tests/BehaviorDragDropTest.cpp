// The dragged actions' data: its stream of 32-bit values, damaged and cut
// streams, and the data on a drag's data object made by the host.
#include "BehaviorDragDrop.h"

#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using knobwell::BehaviorDragItem;
using knobwell::BehaviorDragItems;

// One reading's result. The tests fill it beforehand, so a field the reading leaves alone shows up
// as a stale value.
struct Transferred {
    std::int32_t source = 0;
    BehaviorDragItems items;
};

// The transfer function also fills these arguments when it reads, so it gets copies here and the
// constant lists can be passed in.
std::vector<std::int32_t> written(std::int32_t source, BehaviorDragItems items) {
    CVirtualXferBytes bytes;
    CStreamWrite stream(&bytes);
    knobwell::transferBehaviorDragItems(stream, source, items);
    EXPECT_EQ(stream.GetState(), kStreamGood);
    // The division rounds down, so the copy stays within the buffer even when the size is no
    // multiple of 4; the check below then reports the odd bytes.
    std::vector<std::int32_t> values(bytes.Size() / 4);
    std::memcpy(values.data(), bytes.Data(), values.size() * 4);
    EXPECT_EQ(bytes.Size() % 4, 0u);
    return values;
}

// Reads the values into data that held something before.
StreamState read(const void* data, std::size_t size, Transferred& into) {
    CVirtualXferBytes bytes;
    bytes.Write(data, static_cast<std::uint32_t>(size));
    // Writing leaves the position at the end, where the reader would find nothing.
    bytes.Seek(0, kSeekFromStart);
    CStreamRead stream(&bytes);
    knobwell::transferBehaviorDragItems(stream, into.source, into.items);
    return stream.GetState();
}

StreamState read(const std::vector<std::int32_t>& values, Transferred& into) {
    return read(values.data(), values.size() * 4, into);
}

// The numbers are out of order, and the last pair holds -1 and the largest signed value, so
// sorting, clamping or narrowing would show.
const BehaviorDragItems kThree = {{7, UID(301)}, {2, UID(12)}, {-1, UID(0x7FFFFFFF)}};

TEST(BehaviorDragItemsStream, WritesSourceCountThenNumberAndUIDPerItemAndReadsThemBackReplacingWhatWasHeld) {
    const auto values = written(0x1234567, kThree);
    EXPECT_EQ(values, (std::vector<std::int32_t>{0x1234567, 3, 7, 301, 2, 12, -1, 0x7FFFFFFF}));
    // Holds four items against the three in the stream, so appending or overwriting in place would
    // leave extra ones.
    Transferred back{5, {{99, UID(99)}, {98, UID(98)}, {97, UID(97)}, {96, UID(96)}}};
    EXPECT_EQ(read(values, back), kStreamGood);
    EXPECT_EQ(back.source, 0x1234567);
    EXPECT_EQ(back.items, kThree);
}

TEST(BehaviorDragItemsStream, AnEmptyListIsTheSourceAndACountOfZero) {
    EXPECT_EQ(written(-42, {}), (std::vector<std::int32_t>{-42, 0}));
    Transferred back{1, kThree};
    EXPECT_EQ(read(std::vector<std::int32_t>{-42, 0}, back), kStreamGood);
    EXPECT_EQ(back.source, -42);
    EXPECT_TRUE(back.items.empty());
}

// A count the bytes cannot hold, a negative count, and cuts at every byte of a
// good stream: the stream goes bad and the list is empty.
TEST(BehaviorDragItemsStream, DamagedAndCutStreamsGoBadWithAnEmptyList) {
    // In turn: a huge count with one pair behind it, a negative count, the lowest 32-bit value
    // with no pairs, and a count of 2 with one and a half pairs.
    const std::vector<std::vector<std::int32_t>> damaged = {{1, 0x7FFFFFFF, 7, 301},
                                                            {1, -1, 7, 301},
                                                            {1, static_cast<std::int32_t>(0x80000000)},
                                                            {1, 2, 7, 301, 2}};
    for (const auto& values : damaged) {
        Transferred back{0, kThree};
        EXPECT_EQ(read(values, back), kStreamBad) << values[1];
        EXPECT_TRUE(back.items.empty());
        // The list held three items before, so clearing it is not enough: its storage must go too.
        EXPECT_EQ(back.items.capacity(), 0u);
    }
    const auto good = written(3, kThree);
    // The good stream is 8 values, so the cuts run from 0 to 31 bytes, many of them inside a
    // value; the whole 32 bytes are left out because they read well.
    for (std::size_t cut = 0; cut < good.size() * 4; ++cut) {
        Transferred back{0, kThree};
        EXPECT_EQ(read(good.data(), cut, back), kStreamBad) << cut;
        EXPECT_TRUE(back.items.empty()) << cut;
    }
}

// The fixed seed makes each run damage the same bytes, so a failing round can be repeated.
TEST(BehaviorDragItemsStream, RandomlyDamagedStreamsNeverHoldMorePairsThanTheirBytes) {
    std::mt19937 random(102);
    const auto good = written(9, BehaviorDragItems(20, BehaviorDragItem{4, UID(40)}));
    const int kRounds = testing_support::testDepth(4000, 40000);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(good.data()),
                                        reinterpret_cast<const std::uint8_t*>(good.data() + good.size()));
        // The good stream is 2 + 20 * 2 values, 168 bytes; the added 1 lets the full length come
        // up as well as 0.
        bytes.resize(random() % (bytes.size() + 1));
        // Overwrites up to three bytes; the check for empty keeps the remainder from dividing by
        // zero.
        for (int flips = random() % 4; flips > 0 && !bytes.empty(); --flips)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        Transferred back{0, kThree};
        const StreamState state = read(bytes.data(), bytes.size(), back);
        if (state == kStreamGood) {
            // Source and count take 8 bytes and each pair 8 more, so three items need at least 32
            // bytes.
            EXPECT_LE(8 + back.items.size() * 8, bytes.size());
        } else {
            EXPECT_TRUE(back.items.empty());
        }
        // Bounds the memory as well as the length: a damaged count must not make the list reserve
        // room for it. The factor of 2 leaves slack for a vector that grows by doubling.
        EXPECT_LE(back.items.capacity() * sizeof(BehaviorDragItem), bytes.size() * 2);
    }
}

// The data as the drag source and the drop target reach it, on the data object
// the host makes from Knobwell's class.
struct BehaviorDragData : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Knobwell.dll")});
    }
    void TearDown() override {
        // The pointer is still null if making the session threw.
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    std::unique_ptr<harness::HostSession> session;
};

TEST_F(BehaviorDragData, SetKeepsSourceAndItemsInOrderAndClearEmptiesThem) {
    // This pointer ends with the test body, before TearDown stops the session whose plug-in
    // supplies the class.
    const InterfacePtr<IBehaviorDragDropData> data(
        CreateObject<IBehaviorDragDropData>(knobwell::kBehaviorDragDataClass));
    ASSERT_NE(data.get(), nullptr);
    EXPECT_TRUE(data->IsEmpty());
    data->Set(77, kThree);
    EXPECT_FALSE(data->IsEmpty());
    EXPECT_EQ(data->GetSourceDataBase(), 77);
    EXPECT_EQ(data->GetItems(), kThree);
    // A shorter second list shows that Set replaces the items and does not add to them.
    data->Set(78, {{1, UID(5)}});
    EXPECT_EQ(data->GetItems(), (BehaviorDragItems{{1, UID(5)}}));
    data->Clear();
    EXPECT_TRUE(data->IsEmpty());
    EXPECT_TRUE(data->GetItems().empty());
}

}  // namespace
