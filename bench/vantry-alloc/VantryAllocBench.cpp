// Times the pool against the C runtime's malloc and free on the same sequences of requests:
// one thread freeing and allocating mixed small blocks at random, then four threads passing
// batches of blocks round a ring so that each frees what its neighbour made. Each side runs
// five times, alternating, and its best run counts (nine with --long; three of a tenth the work
// with --quick).
#include "benchsupport/BenchReport.h"
#include "vantryalloc/PoolAllocator.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A tenth of each with --quick, which only shows the benchmark still runs.
int singleSteps = 2000000;
constexpr size_t kSlots = 1024;
constexpr int kThreads = 4;
int batches = 500;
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
    for (int step = 0; step < singleSteps; ++step) {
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

// Seconds the calling thread has run, in user and kernel mode.
double threadSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) * 1e-7;
}

struct Times {
    double wall;
    double processor;  // summed over the threads
};

Times crossThreads(const Allocator& allocator, const std::vector<size_t>& sizes) {
    Mailbox mailboxes[kThreads];
    double processor[kThreads] = {};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        threads.emplace_back([&, index] {
            const double ran = threadSeconds();
            size_t next = static_cast<size_t>(index) * 7919;
            for (int round = 0; round < batches; ++round) {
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
            processor[index] = threadSeconds() - ran;
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (Mailbox& mailbox : mailboxes) {
        for (const std::vector<void*>& received : mailbox.TakeAll()) {
            for (void* block : received) allocator.free(block);
        }
    }
    const double wall = seconds(start);
    double summed = 0;
    for (double p : processor) summed += p;
    return {wall, summed};
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool long_ = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const int runs = quick ? 3 : long_ ? 9 : 5;
    if (quick) {
        singleSteps /= 10;
        batches /= 10;
    }
    const std::vector<size_t> sizes = mixedSizes(singleSteps, 7);
    std::vector<size_t> slots(singleSteps);
    std::mt19937 random(11);
    for (size_t& slot : slots) slot = random() % kSlots;

    // Alternating runs, the better counting, so neither side pays for first touches and both
    // see the same spells of a busy machine.
    double single[2] = {1e9, 1e9};
    double cross[2] = {1e9, 1e9};
    double crossProcessor[2] = {1e9, 1e9};
    const Allocator* allocators[2] = {&kRuntime, &kPool};
    for (int run = 0; run < runs; ++run) {
        for (int which = 0; which < 2; ++which)
            single[which] = std::min(single[which], singleThread(*allocators[which], sizes, slots));
    }
    const double singleOps = 2.0 * singleSteps;
    std::printf("one thread, %d allocations and frees of mixed small blocks:\n", singleSteps);
    for (int which = 0; which < 2; ++which)
        std::printf("  %-7s %8.3f s  %7.1f ns per operation\n", allocators[which]->name, single[which],
                    single[which] * 1e9 / singleOps);
    bench::reportRatio("vantry_alloc", "one thread, malloc's time over the pool's", single[0] / single[1],
                       bench::atLeast(1.0));

    for (int run = 0; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            const Times times = crossThreads(*allocators[which], sizes);
            cross[which] = std::min(cross[which], times.wall);
            crossProcessor[which] = std::min(crossProcessor[which], times.processor);
        }
    }
    const double crossOps = 2.0 * kThreads * batches * kBatchBlocks;
    std::printf("four threads, half of each batch freed by the next thread:\n");
    for (int which = 0; which < 2; ++which)
        std::printf("  %-7s %8.3f s  %7.1f ns per operation; the threads ran %.3f s in all\n",
                    allocators[which]->name, cross[which], cross[which] * 1e9 / crossOps,
                    crossProcessor[which]);
    // Four threads on a machine with fewer free cores than that wait for each other by turns,
    // and on a shared machine for other work: the time the threads ran shows the allocators' own
    // cost when the elapsed time is mostly waiting.
    // The system counts the time threads ran in ticks of about 10 ms.
    if (crossProcessor[1] > 0.05)
        bench::reportRatio("vantry_alloc", "four threads, malloc's processor time over the pool's",
                           crossProcessor[0] / crossProcessor[1], bench::atLeast(1.5));
    bench::reportRatio("vantry_alloc", "four threads, malloc's time over the pool's", cross[0] / cross[1],
                       bench::atLeast(1.5));
    return 0;
}
