// The host's idle tasks on a virtual clock: nothing runs unless the clock is
// advanced, so tests decide exactly when idle time happens.
#include "IdleTasks.h"

#include "Host.h"
#include "HostLog.h"
#include "lintel/IIdleTask.h"
#include "lintel/inspect/IdleControl.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace lintel {
namespace {

// As a nextRun this marks a task that no passing of time makes due. The clock is held at least one
// below it, so the two cannot meet.
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
// Bounds one advance, so tasks that keep answering short delays cannot hold the loop for the whole
// of a long span.
constexpr std::int32_t kMostRunsPerAdvance = 100000;

struct InstalledTask {
    IIdleTask* task;  // counted
    std::uint64_t nextRun;
    // Set after an answer of kIdleOnFlagChange; a change of flags or a new installation clears it.
    bool waitingForFlags;
};

struct IdleState {
    std::vector<InstalledTask> tasks;  // installation order
    std::uint64_t now = 0;
    std::uint32_t flags = 0;
    std::int32_t timeChecks = -1;
    // Owns the characters behind the pointer LintelIdleTaskAt returns, so the next successful call
    // replaces them.
    std::string name;  // the last name handed out
};

IdleState& idle() {
    static IdleState state;
    return state;
}

// The pointer goes into the vector and holds only until a task is added or removed.
InstalledTask* find(const IIdleTask* task) {
    auto& tasks = idle().tasks;
    const auto found = std::find_if(tasks.begin(), tasks.end(), [&](const auto& held) { return held.task == task; });
    return found == tasks.end() ? nullptr : &*found;
}

// The time check of one run: `slices` answers of one millisecond left, then 0.
class SliceTimeCheck final : public IdleTimeCheck {
public:
    explicit SliceTimeCheck(std::int32_t slices) : left_(slices) {}
    std::uint32_t TimeLeft() override {
        // A negative count is never used up: time is left however often the task asks.
        if (left_ < 0) return 1;
        if (left_ == 0) return 0;
        --left_;
        return 1;
    }

private:
    std::int32_t left_;
};

void releaseAll() {
    // The list is emptied before the first release, so a task that calls back while it is being
    // destroyed finds no half-released entries.
    auto tasks = std::move(idle().tasks);
    idle().tasks.clear();
    for (auto& held : tasks) held.task->Release();
}

// The next due task at or before the time, the earliest installed first on a tie.
IIdleTask* nextDue(std::uint64_t until) {
    const InstalledTask* best = nullptr;
    for (const auto& held : idle().tasks) {
        if (held.waitingForFlags || held.nextRun == kNever || held.nextRun > until) continue;
        // Strictly less, so at equal times the entry met first stays chosen.
        if (!best || held.nextRun < best->nextRun) best = &held;
    }
    return best ? best->task : nullptr;
}

void run(IIdleTask* task) {
    task->AddRef();  // a task may uninstall itself while it runs
    SliceTimeCheck check(idle().timeChecks);
    std::uint32_t answer = kIdleNoMoreRuns;
    // A call that fails counts as kIdleNoMoreRuns: the task stays installed but does not come due
    // again by itself.
    if (!guardedCall("an idle task", [&] { answer = task->RunTask(idle().flags, &check); }))
        answer = kIdleNoMoreRuns;
    // Looked up afresh, because the run may have removed the task or moved the vector's entries.
    if (InstalledTask* held = find(task)) {
        held->waitingForFlags = answer == kIdleOnFlagChange;
        if (answer == kIdleOnFlagChange || answer == kIdleNoMoreRuns)
            held->nextRun = kNever;
        else
            held->nextRun = idle().now + std::max<std::uint32_t>(answer, 1);
    }
    task->Release();
}

}  // namespace

void startIdleTasks() {
    // Released first, since overwriting the state would drop the counted pointers without giving
    // up their references.
    releaseAll();
    idle() = IdleState{};
    if (Host* host = Host::current()) host->callBeforeStop(&releaseAll);
}

}  // namespace lintel

using namespace lintel;

// Installing a task again takes no second reference; it only reschedules. At time 500 a delay of
// 200 gives 700, whatever was planned before.
void InstallIdleTask(IIdleTask* task, std::uint32_t millisecondsBeforeFirstRun) {
    if (!task || !Host::current()) return;
    InstalledTask* held = find(task);
    if (!held) {
        task->AddRef();
        idle().tasks.push_back({task, 0, false});
        held = &idle().tasks.back();
    }
    held->nextRun = idle().now + millisecondsBeforeFirstRun;
    held->waitingForFlags = false;
}

void UninstallIdleTask(IIdleTask* task) {
    auto& tasks = idle().tasks;
    const auto found = std::find_if(tasks.begin(), tasks.end(), [&](const auto& held) { return held.task == task; });
    if (found == tasks.end()) return;
    // Copied before the erase ends the iterator, and released after it, so a destructor that calls
    // back no longer finds the task.
    IIdleTask* held = found->task;
    tasks.erase(found);
    held->Release();
}

bool16 IsIdleTaskInstalled(const IIdleTask* task) { return find(task) ? kTrue : kFalse; }

std::uint64_t LintelIdleNow() { return idle().now; }

std::int32_t LintelAdvanceIdleClock(std::uint64_t milliseconds) {
    if (!Host::current()) return 0;
    // Capped at kNever - 1 where the sum would overflow or reach kNever.
    const std::uint64_t until =
        milliseconds > kNever - idle().now - 1 ? kNever - 1 : idle().now + milliseconds;
    std::int32_t runs = 0;
    while (runs < kMostRunsPerAdvance) {
        IIdleTask* task = nextDue(until);
        if (!task) break;
        // The clock steps to each task's due time, so a task sees its own moment and not the end
        // of the advance. An overdue task runs at the present time, because the clock does not go
        // back.
        idle().now = std::max(idle().now, find(task)->nextRun);
        run(task);
        ++runs;
    }
    idle().now = until;
    return runs;
}

// Waiting tasks become due now but do not run here; the next advance runs them, even one of 0
// milliseconds. Setting the same flags again wakes none.
void LintelSetIdleFlags(std::uint32_t flags) {
    if (flags == idle().flags) return;
    idle().flags = flags;
    for (auto& held : idle().tasks) {
        if (!held.waitingForFlags) continue;
        held.waitingForFlags = false;
        held.nextRun = idle().now;
    }
}

void LintelSetIdleTimeChecks(std::int32_t slices) { idle().timeChecks = slices; }

std::int32_t LintelIdleTaskCount() { return static_cast<std::int32_t>(idle().tasks.size()); }

const char* LintelIdleTaskAt(std::int32_t index, std::uint64_t* nextRun) {
    const auto& tasks = idle().tasks;
    if (index < 0 || static_cast<std::size_t>(index) >= tasks.size()) return nullptr;
    const InstalledTask& held = tasks[static_cast<std::size_t>(index)];
    if (nextRun) *nextRun = held.waitingForFlags ? kNever : held.nextRun;
    TSString name;
    guardedCall("an idle task's name", [&] { held.task->GetTaskName(&name); });
    idle().name = ToUTF8(name);
    return idle().name.c_str();
}
