#pragma once

// Idle tasks (interface 0x1F2): work the host runs on its main thread when it
// has nothing else to do. A task is installed with the milliseconds until its
// first run; each run answers the milliseconds until the next one, or one of
// the two answers below. The host holds an installed task's boss until the
// task is uninstalled or the host stops.
#include "lintel/CTSUnknown.h"
#include "lintel/LintelAPI.h"
#include "lintel/TSString.h"

#include <cstdint>

inline constexpr TSIID kIdleTaskIID{0x1F2};

// What the host is busy with while it idles: a task asked with any of these
// usually waits (kIdleOnFlagChange).
enum IdleFlags : std::uint32_t {
    kIdleModalDialog = 0x1,
    kIdleMouseTracking = 0x2,
    kIdleInBackground = 0x4,
    kIdleUserActive = 0x8,
};

// Run answers other than a delay: run again once the idle flags change; run
// no more (until installed again).
inline constexpr std::uint32_t kIdleOnFlagChange = 0xFFFFFFFEu;
inline constexpr std::uint32_t kIdleNoMoreRuns = 0xFFFFFFFFu;

// How much of this idle time is left, asked by a task between slices of work.
class IdleTimeCheck {
public:
    // Milliseconds left; 0 when the time is used up.
    virtual std::uint32_t TimeLeft() = 0;

protected:
    ~IdleTimeCheck() = default;
};

class IIdleTask : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kIdleTaskIID;
    // Installing an installed task only sets its next run.
    virtual void InstallTask(std::uint32_t millisecondsBeforeFirstRun) = 0;
    virtual void UninstallTask() = 0;
    virtual bool16 IsInstalled() const = 0;
    // timeCheck may be null: then the task does one slice.
    virtual std::uint32_t RunTask(std::uint32_t flags, IdleTimeCheck* timeCheck) = 0;
    virtual void GetTaskName(TSString* name) const = 0;

protected:
    ~IIdleTask() = default;
};

// The host's idle-task list, which CIdleTask installs itself with.
LINTEL_API void InstallIdleTask(IIdleTask* task, std::uint32_t millisecondsBeforeFirstRun);
LINTEL_API void UninstallIdleTask(IIdleTask* task);
LINTEL_API bool16 IsIdleTaskInstalled(const IIdleTask* task);

// The base of a plug-in's idle task: installing and the name; RunTask is the task's.
class CIdleTask : public CTSUnknown<IIdleTask> {
public:
    CIdleTask(ITSUnknown* boss, const wchar_t* name) : CTSUnknown(boss), name_(name) {}
    void InstallTask(std::uint32_t millisecondsBeforeFirstRun) override {
        InstallIdleTask(this, millisecondsBeforeFirstRun);
    }
    void UninstallTask() override { UninstallIdleTask(this); }
    bool16 IsInstalled() const override { return IsIdleTaskInstalled(this); }
    void GetTaskName(TSString* name) const override {
        if (name) *name = name_;
    }

private:
    TSString name_;
};
