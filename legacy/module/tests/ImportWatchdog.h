#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// Prints the seed of any random import that runs for more than ten seconds,
// so that a hang can be replayed.
class ImportWatchdog {
public:
    ImportWatchdog();
    ~ImportWatchdog();
    ImportWatchdog(const ImportWatchdog&) = delete;
    ImportWatchdog& operator=(const ImportWatchdog&) = delete;

    void starting(uint32_t seed);

private:
    void watch();

    std::mutex mutex_;
    std::condition_variable wake_;
    uint32_t seed_ = 0;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool reported_ = true;
    bool done_ = false;
    std::thread thread_;
};
