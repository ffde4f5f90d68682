// Times the pool against the C runtime's malloc and free on the same sequences of requests:
// one thread freeing and allocating mixed small blocks at random, then four threads passing
// batches of blocks round a ring so that each frees what its neighbour made.
#include "vantryalloc/PoolAllocator.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

struct Allocator {
    const char* name;
    void* (*allocate)(size_t);
    void (*free)(void*);
};

const Allocator kPool{"pool", vantry_alloc::AllocateOrNull, vantry_alloc::Release};
const Allocator kRuntime{"malloc", std::malloc, std::free};

constexpr int kSingleSteps = 2000000;
constexpr size_t kSlots = 1024;
constexpr int kThreads = 4;
constexpr int kBatches = 500;
constexpr size_t kBatchBlocks = 1024;

std::vector<size_t> mixedSizes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<size_t> sizes(count);
    // Mostly small records and strings, some buffers of a few KiB.
    for (size_t& size : sizes) size = random() % 10 == 0 ? 512 + random() % 4096 : 8 + random() % 248;
    return sizes;
}

double seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double singleThread(const Allocator& allocator, const std::vector<size_t>& sizes,
                    const std::vector<size_t>& slots) {
    std::vector<void*> live(kSlots, nullptr);
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSingleSteps; ++step) {
        void*& slot = live[slots[step]];
        allocator.free(slot);
        slot = allocator.allocate(sizes[step]);
        static_cast<char*>(slot)[0] = 1;
    }
    for (void* block : live) allocator.free(block);
    return seconds(start);
}

// A ring of mailboxes: each thread posts half of every batch to the next and frees what the
// previous one posted, without waiting for it, so a thread the system keeps waiting does not stall the
// ring.
class Mailbox {
public:
    void Post(std::vector<void*> batch) {
        std::lock_guard<std::mutex> hold(mutex_);
        batches_.push_back(std::move(batch));
    }
    std::deque<std::vector<void*>> TakeAll() {
        std::lock_guard<std::mutex> hold(mutex_);
        return std::move(batches_);
    }

private:
    std::mutex mutex_;
    std::deque<std::vector<void*>> batches_;
};

double crossThreads(const Allocator& allocator, const std::vector<size_t>& sizes) {
    Mailbox mailboxes[kThreads];
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        threads.emplace_back([&, index] {
            size_t next = static_cast<size_t>(index) * 7919;
            for (int round = 0; round < kBatches; ++round) {
                std::vector<void*> batch(kBatchBlocks);
                for (void*& block : batch) {
                    block = allocator.allocate(sizes[next++ % sizes.size()]);
                    static_cast<char*>(block)[0] = 1;
                }
                // Half the batch is freed here, half by the next thread.
                std::vector<void*> passed;
                passed.reserve(kBatchBlocks / 2);
                for (size_t i = 0; i < kBatchBlocks; ++i) {
                    if (i % 2 == 0)
                        allocator.free(batch[i]);
                    else
                        passed.push_back(batch[i]);
                }
                mailboxes[(index + 1) % kThreads].Post(std::move(passed));
                for (const std::vector<void*>& received : mailboxes[index].TakeAll()) {
                    for (void* block : received) allocator.free(block);
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (Mailbox& mailbox : mailboxes) {
        for (const std::vector<void*>& received : mailbox.TakeAll()) {
            for (void* block : received) allocator.free(block);
        }
    }
    return seconds(start);
}

}  // namespace

int main() {
    const std::vector<size_t> sizes = mixedSizes(kSingleSteps, 7);
    std::vector<size_t> slots(kSingleSteps);
    std::mt19937 random(11);
    for (size_t& slot : slots) slot = random() % kSlots;

    // Each measured twice, the better run counting, so neither side pays for first touches.
    double single[2] = {1e9, 1e9};
    double cross[2] = {1e9, 1e9};
    const Allocator* allocators[2] = {&kRuntime, &kPool};
    for (int run = 0; run < 2; ++run) {
        for (int which = 0; which < 2; ++which) {
            single[which] = std::min(single[which], singleThread(*allocators[which], sizes, slots));
            cross[which] = std::min(cross[which], crossThreads(*allocators[which], sizes));
        }
    }
    const double singleOps = 2.0 * kSingleSteps;
    const double crossOps = 2.0 * kThreads * kBatches * kBatchBlocks;
    std::printf("one thread, %d allocations and frees of mixed small blocks:\n", kSingleSteps);
    for (int which = 0; which < 2; ++which)
        std::printf("  %-7s %8.3f s  %7.1f ns per operation\n", allocators[which]->name, single[which],
                    single[which] * 1e9 / singleOps);
    std::printf("  pool speed-up %.2f (wanted at least 1)\n", single[0] / single[1]);
    std::printf("four threads, half of each batch freed by the next thread:\n");
    for (int which = 0; which < 2; ++which)
        std::printf("  %-7s %8.3f s  %7.1f ns per operation\n", allocators[which]->name, cross[which],
                    cross[which] * 1e9 / crossOps);
    std::printf("  pool speed-up %.2f (wanted at least 1.5)\n", cross[0] / cross[1]);
    const bool met = single[0] >= single[1] && cross[0] >= 1.5 * cross[1];
    std::printf("%s\n", met ? "both targets met" : "a target was missed");
    return met ? 0 : 1;
}
