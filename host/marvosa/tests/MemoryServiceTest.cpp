#include "marvosa/MVElement.h"
#include "marvosa/MVMemory.h"
#include "marvosa/MVXferBytes.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

MVMemoryService& service() { return *MVMemoryHandler::GetMemoryService(); }

TEST(MemoryService, CountsLiveBlocksAndBytesUntilReleased) {
    mvhost::ResetImportState();
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    const uint64_t bytes = mvhost::MemoryLiveBytes();
    void* first = service().Allocate(100);
    void* second = service().Allocate(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    std::memset(first, 0xAB, 100);
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks + 2);
    EXPECT_EQ(mvhost::MemoryLiveBytes(), bytes + 100);
    service().DeAllocate(first);
    service().DeAllocate(second);
    service().DeAllocate(nullptr);
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    EXPECT_EQ(mvhost::MemoryLiveBytes(), bytes);
    EXPECT_EQ(mvhost::ContractNoteCount(), 0u);
}

TEST(MemoryService, LeavesForeignAndReleasedPointersAloneWithANote) {
    mvhost::ResetImportState();
    int onTheStack = 0;
    auto* fromTheHeap = new char[32];
    void* block = service().Allocate(8);
    service().DeAllocate(block);
    const uint32_t blocks = mvhost::MemoryLiveBlocks();

    service().DeAllocate(&onTheStack);
    service().DeAllocate(fromTheHeap);
    service().DeAllocate(block);  // a second release of the same block

    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    EXPECT_EQ(mvhost::ContractNoteCount(), 3u);
    fromTheHeap[31] = 1;  // still ours: the service did not free it
    delete[] fromTheHeap;
}

// Enough blocks that the service's table of live blocks grows several times,
// released in an order unlike the allocation's: every release must still find
// its block, and every foreign or released pointer must still be turned away.
TEST(MemoryService, ManyBlocksReleasedOutOfOrderAreAllFound) {
    mvhost::ResetImportState();
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    const uint64_t bytes = mvhost::MemoryLiveBytes();
    std::vector<void*> held(20000);
    for (std::size_t i = 0; i < held.size(); ++i) {
        held[i] = service().Allocate(static_cast<uint32_t>(i % 7));
        ASSERT_NE(held[i], nullptr);
    }
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks + held.size());
    // Every third block first, then the rest from the end.
    for (std::size_t i = 0; i < held.size(); i += 3) service().DeAllocate(held[i]);
    for (std::size_t i = held.size(); i-- > 0;) {
        if (i % 3 != 0) service().DeAllocate(held[i]);
    }
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    EXPECT_EQ(mvhost::MemoryLiveBytes(), bytes);
    EXPECT_EQ(mvhost::ContractNoteCount(), 0u);
    // Released blocks are turned away, and leave the count alone.
    for (std::size_t i = 0; i < held.size(); i += 1000) service().DeAllocate(held[i]);
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    EXPECT_EQ(mvhost::ContractNoteCount(), 20u);
}

// Small blocks come from slabs of the service's own, larger ones from the heap:
// on both sides of the border, and across slabs, every block is aligned, holds
// all its bytes without touching another's, and is counted and released.
TEST(MemoryService, BlocksOnBothSidesOfThePoolsBorderHoldTheirBytes) {
    mvhost::ResetImportState();
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    const uint64_t bytes = mvhost::MemoryLiveBytes();
    const uint32_t sizes[] = {0, 1, 15, 16, 17, 239, 240, 241, 4096};
    std::vector<std::pair<uint8_t*, uint32_t>> held;
    for (int round = 0; round < 600; ++round) {
        for (uint32_t size : sizes) {
            auto* block = static_cast<uint8_t*>(service().Allocate(size));
            ASSERT_NE(block, nullptr) << size;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << size;
            std::memset(block, static_cast<int>(held.size() & 0xFF), size);
            held.emplace_back(block, size);
        }
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        const auto [block, size] = held[i];
        for (uint32_t at = 0; at < size; ++at) ASSERT_EQ(block[at], i & 0xFF) << "block " << i;
    }
    // Released in halves, then taken again: freed blocks are handed out anew.
    for (std::size_t i = 0; i < held.size(); i += 2) service().DeAllocate(held[i].first);
    for (std::size_t i = 0; i < held.size(); i += 2) {
        held[i].first = static_cast<uint8_t*>(service().Allocate(held[i].second));
        ASSERT_NE(held[i].first, nullptr);
        std::memset(held[i].first, 0x5A, held[i].second);
    }
    for (std::size_t i = 1; i < held.size(); i += 2) {
        const auto [block, size] = held[i];
        for (uint32_t at = 0; at < size; ++at) ASSERT_EQ(block[at], i & 0xFF) << "block " << i;
    }
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks + held.size());
    // An address inside a block, aligned as a block would be, is no block.
    service().DeAllocate(held[6].first + 16);  // 240 bytes
    service().DeAllocate(held[8].first + 2048);  // 4096 bytes
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks + held.size());
    EXPECT_EQ(mvhost::ContractNoteCount(), 2u);
    for (const auto& [block, size] : held) service().DeAllocate(block);
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    EXPECT_EQ(mvhost::MemoryLiveBytes(), bytes);
    EXPECT_EQ(mvhost::ContractNoteCount(), 2u);
}

TEST(MemoryService, InjectedFailureHitsExactlyTheNthAllocation) {
    mvhost::FailAllocationAt(3);
    void* first = service().Allocate(4);
    void* second = service().Allocate(4);
    void* third = service().Allocate(4);
    void* fourth = service().Allocate(4);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(third, nullptr);
    EXPECT_NE(fourth, nullptr);
    for (void* block : {first, second, fourth}) service().DeAllocate(block);
}

TEST(MemoryService, ClassOperatorsThrowOrAnswerNullUnderInjection) {
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    mvhost::FailAllocationAt(1);
    EXPECT_THROW(new Element(1), std::bad_alloc);
    mvhost::FailAllocationAt(1);
    EXPECT_EQ(new (std::nothrow) Element(1), nullptr);
    mvhost::FailAllocationAt(1);
    EXPECT_EQ(new (std::nothrow) MVMemXferBytes[2], nullptr);
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    EXPECT_EQ(mvhost::LiveElementCount(), 0u);

    auto* buffers = new MVMemXferBytes[3];
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks + 1);
    delete[] buffers;

    auto* element = new (std::nothrow) Element(1);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks + 1);
    delete element;
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
}

}  // namespace
