/*
 * Runs a background thread that wakes each second and prints the current seed once its import
 * passes ten seconds; starting() rearms it, and the destructor stops and joins the thread.
 */
#include "ImportWatchdog.h"

#include <cstdio>

namespace {

constexpr auto kSlowImport = std::chrono::seconds(10);

}  // namespace

// thread_ is declared last, so the members watch() uses exist before the thread starts.
ImportWatchdog::ImportWatchdog() : thread_([this] { watch(); }) {}

ImportWatchdog::~ImportWatchdog() {
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ImportWatchdog::starting(uint32_t seed) {
    const std::lock_guard lock(mutex_);
    seed_ = seed;
    started_ = std::chrono::steady_clock::now();
    reported_ = false;
}

void ImportWatchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) {
        if (reported_ || std::chrono::steady_clock::now() - started_ < kSlowImport) continue;
        reported_ = true;
        std::printf("import of seed %u has run for more than ten seconds\n", seed_);
        std::fflush(stdout);
    }
}
