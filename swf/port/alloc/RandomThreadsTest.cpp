// Eight threads allocate and free blocks of mixed sizes through the process pool, a third of them
// freed by another thread than the one that made them. Every block carries a pattern of its own,
// checked before its free, and a model of the live blocks catches any two that overlap.
#include "AllocTesting.h"
#include "support/TestDepth.h"
#include "vantryalloc/PoolAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <vector>

namespace {

constexpr int kThreads = 8;
const int kStepsPerThread = testing_support::testDepth(6000, 60000);
constexpr size_t kMaxLiveEach = 150;

struct Block {
    uint8_t* address;
    size_t size;
    uint8_t seed;
};

// The live blocks, by address, shared by all threads.
class LiveBlocks {
public:
    // False when the new block overlaps a live one.
    bool Add(const Block& block) {
        std::lock_guard<std::mutex> hold(mutex_);
        auto next = live_.lower_bound(block.address);
        if (next != live_.end() && next->first < block.address + std::max<size_t>(block.size, 1))
            return false;
        if (next != live_.begin()) {
            const auto& previous = *std::prev(next);
            if (previous.first + std::max<size_t>(previous.second, 1) > block.address) return false;
        }
        live_.emplace(block.address, block.size);
        return true;
    }
    void Remove(const Block& block) {
        std::lock_guard<std::mutex> hold(mutex_);
        live_.erase(block.address);
    }

private:
    std::mutex mutex_;
    std::map<uint8_t*, size_t> live_;
};

// Blocks handed from one thread to be freed by another.
class Handover {
public:
    void Put(const Block& block) {
        std::lock_guard<std::mutex> hold(mutex_);
        blocks_.push_back(block);
    }
    bool Take(Block& block) {
        std::lock_guard<std::mutex> hold(mutex_);
        if (blocks_.empty()) return false;
        block = blocks_.back();
        blocks_.pop_back();
        return true;
    }

private:
    std::mutex mutex_;
    std::vector<Block> blocks_;
};

size_t randomSize(std::mt19937& random) {
    const unsigned kind = random() % 100;
    if (kind < 70) return random() % 257;
    if (kind < 90) return 257 + random() % (8192 - 256);
    if (kind < 98) return 8193 + random() % (64 * 1024);
    return random() % (1024 * 1024 + 1);
}

uint8_t patternByte(const Block& block, size_t i) {
    return static_cast<uint8_t>(block.seed + i * 31 + (i >> 8));
}

void fill(const Block& block) {
    for (size_t i = 0; i < block.size; ++i) block.address[i] = patternByte(block, i);
}

bool intact(const Block& block) {
    for (size_t i = 0; i < block.size; ++i) {
        if (block.address[i] != patternByte(block, i)) return false;
    }
    return true;
}

TEST(RandomThreads, MixedSizesAcrossThreadsKeepEveryBlocksPattern) {
    LiveBlocks live;
    Handover handovers[kThreads];
    std::atomic<int> overlaps{0};
    std::atomic<int> damaged{0};
    std::atomic<int> crossFrees{0};
    std::atomic<int> failed{0};
    auto release = [&](const Block& block) {
        if (!intact(block)) ++damaged;
        live.Remove(block);
        vantry_alloc::Release(block.address);
    };
    alloc_testing::RunThreads(kThreads, [&](int index) {
        std::mt19937 random(1234 + index);
        std::vector<Block> own;
        for (int step = 0; step < kStepsPerThread; ++step) {
            Block taken;
            if (random() % 4 == 0 && handovers[index].Take(taken)) {
                release(taken);
                ++crossFrees;
                continue;
            }
            if (own.size() >= kMaxLiveEach || (!own.empty() && random() % 2 == 0)) {
                const size_t at = random() % own.size();
                const Block block = own[at];
                own[at] = own.back();
                own.pop_back();
                release(block);
                continue;
            }
            const size_t size = randomSize(random);
            Block block{static_cast<uint8_t*>(vantry_alloc::AllocateOrNull(size)), size,
                        static_cast<uint8_t>(random())};
            if (block.address == nullptr) {
                ++failed;
                continue;
            }
            if (!live.Add(block)) ++overlaps;
            fill(block);
            // A third of the blocks are freed by the next thread.
            if (random() % 3 == 0)
                handovers[(index + 1) % kThreads].Put(block);
            else
                own.push_back(block);
        }
        for (const Block& block : own) release(block);
    });
    for (Handover& handover : handovers) {
        Block rest;
        while (handover.Take(rest)) release(rest);
    }
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(damaged.load(), 0);
    EXPECT_GT(crossFrees.load(), 0);
}

}  // namespace
