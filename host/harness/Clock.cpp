/*
 * Passes clock reads, advances and settings straight to the host's idle functions; only the task
 * list is put together here, entry by entry.
 */
#include "harness/Clock.h"

#include "lintel/inspect/IdleControl.h"

namespace harness {

std::uint64_t Clock::Now() { return LintelIdleNow(); }

std::int32_t Clock::Advance(std::uint64_t milliseconds) { return LintelAdvanceIdleClock(milliseconds); }

void Clock::SetFlags(std::uint32_t flags) { LintelSetIdleFlags(flags); }

void Clock::SetTimeChecks(std::int32_t slices) { LintelSetIdleTimeChecks(slices); }

std::vector<Clock::Task> Clock::Tasks() {
    std::vector<Task> tasks;
    for (std::int32_t i = 0; i < LintelIdleTaskCount(); ++i) {
        Task task;
        const char* name = LintelIdleTaskAt(i, &task.nextRun);
        // A null name becomes an empty string, so the task still appears in the list.
        task.name = name ? name : "";
        tasks.push_back(task);
    }
    return tasks;
}

}  // namespace harness
