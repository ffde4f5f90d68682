#pragma once

// The host's idle time in a test: virtual milliseconds that pass only when the
// test says so; the idle tasks that fall due run inside Advance.
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

class Clock {
public:
    static std::uint64_t Now();
    // Answers how many task runs there were.
    static std::int32_t Advance(std::uint64_t milliseconds);
    static void SetFlags(std::uint32_t flags);
    // Slices each run's time check allows (negative: unlimited).
    static void SetTimeChecks(std::int32_t slices);

    struct Task {
        std::string name;
        std::uint64_t nextRun;  // UINT64_MAX: waiting
    };
    static std::vector<Task> Tasks();
};

}  // namespace harness
