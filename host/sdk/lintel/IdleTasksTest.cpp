// Idle tasks on the harness's virtual clock: first runs, the answers a run
// gives, the idle flags, the time check, and what the host holds.
#include "harness/Clock.h"
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/IIdleTask.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ModelControl.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using harness::Clock;
using harness::HostSession;

// The next run reported for a task that time alone does not start.
constexpr std::uint64_t kWaiting = std::numeric_limits<std::uint64_t>::max();

// One record for each call of RunTask, taken before the task answers, so a run that then throws is
// recorded too.
struct Run {
    char task;
    std::uint64_t at;
    std::uint32_t flags;
    std::int32_t slicesGranted;  // how often the time check said time was left (up to 5)
};
// The host makes the tasks from class IDs, so a test has no object to script or question; the log
// and the scripts are shared globals, which SetUp resets.
std::vector<Run> runs;
std::deque<std::uint32_t> answersOf[2];  // scripted answers of tasks 'a' and 'b'; empty: 1000
bool uninstallWhileRunning = false;

// The name is a template argument so that each task is a type of its own and can be registered as
// a separate implementation. It also picks the script: 'a' is entry 0 and 'b' entry 1.
template <char name>
class ScriptedTask final : public CIdleTask {
public:
    explicit ScriptedTask(ITSUnknown* boss) : CIdleTask(boss, name == 'a' ? L"TaskA" : L"TaskB") {}
    std::uint32_t RunTask(std::uint32_t flags, IdleTimeCheck* timeCheck) override {
        // Counting stops at 5, because an unlimited time check would otherwise keep this loop
        // going for ever.
        std::int32_t granted = 0;
        while (timeCheck && granted < 5 && timeCheck->TimeLeft() > 0) ++granted;
        runs.push_back({name, Clock::Now(), flags, granted});
        if (name == 'b' && uninstallWhileRunning) {
            // Drops the host's reference in the middle of the run; the host's own extra reference
            // keeps the object alive until RunTask has returned.
            UninstallTask();
            return kIdleNoMoreRuns;
        }
        auto& answers = answersOf[name - 'a'];
        if (answers.empty()) return 1000;
        const std::uint32_t answer = answers.front();
        answers.pop_front();
        // A marker in the script, not a delay: it makes the run throw.
        if (answer == 0xDEAD) throw std::runtime_error("task broke");
        return answer;
    }
};

constexpr std::uint32_t kTaskA = 0xFE4430, kTaskB = 0xFE4431, kClassA = 0xFE4438, kClassB = 0xFE4439;

template <class T>
void registerPart(std::uint32_t id) {
    using Callbacks = ImplementationCallbacks<T>;
    ASSERT_EQ(LintelRegisterModelImplementation(id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size,
                                                nullptr),
              1);
}

class IdleTasks : public ::testing::Test {
protected:
    void SetUp() override {
        runs.clear();
        answersOf[0].clear();
        answersOf[1].clear();
        uninstallWhileRunning = false;
        registerParts();
    }

    // Apart from SetUp because a test that restarts the host has to register the parts again
    // before it can install a task.
    static void registerParts() {
        registerPart<ScriptedTask<'a'>>(kTaskA);
        registerPart<ScriptedTask<'b'>>(kTaskB);
        // Each array is one pair, the interface and the implementation that serves it; the 1
        // passed below counts pairs, not numbers.
        const std::uint32_t a[] = {kIdleTaskIID.Get(), kTaskA}, b[] = {kIdleTaskIID.Get(), kTaskB};
        ASSERT_EQ(LintelDefineModelClass(kClassA, 0, a, 1), 1);
        ASSERT_EQ(LintelDefineModelClass(kClassB, 0, b, 1), 1);
    }

    // Made and installed as a start-up service would, then let go: the host holds it.
    static void install(std::uint32_t classID, std::uint32_t firstDelay) {
        InterfacePtr<IIdleTask> task(static_cast<IIdleTask*>(CreateObject(ClassID(classID), kIdleTaskIID)));
        ASSERT_TRUE(task);
        task->InstallTask(firstDelay);
        EXPECT_TRUE(task->IsInstalled());
    }

    // Made with the fixture object, so the host is already running when SetUp registers the parts.
    HostSession session_ = HostSession::WithoutPlugins();
};

// The run at 30000 answers 200 and the one at 30200 answers 3000, which leads to 33200. That third
// run finds the script empty and answers 1000, beyond the end of the advance.
TEST_F(IdleTasks, ATaskRunsWhenItsDelayHasPassedAndAgainAfterWhatItAnswers) {
    install(kClassA, 30000);
    answersOf[0] = {200, 3000};
    ASSERT_EQ(Clock::Tasks().size(), 1u);
    EXPECT_EQ(Clock::Tasks()[0].name, "TaskA");
    EXPECT_EQ(Clock::Tasks()[0].nextRun, 30000u);
    EXPECT_EQ(Clock::Advance(29999), 0);
    EXPECT_EQ(Clock::Advance(1), 1);
    EXPECT_EQ(Clock::Tasks()[0].nextRun, 30200u);
    EXPECT_EQ(Clock::Advance(3200), 2);  // 30200, then 33200
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].at, 30200u);
    EXPECT_EQ(runs[2].at, 33200u);
    EXPECT_EQ(Clock::Now(), 33200u);
    EXPECT_EQ(session_.Stop(), "");  // the host let go of the installed task
}

// Table: each answer and when the task runs next (kWaiting: not on its own).
TEST_F(IdleTasks, EachAnswerSetsTheNextRun) {
    struct Case {
        std::uint32_t answer;
        std::uint64_t nextRunAfter;  // relative to the run
    };
    const Case cases[] = {{200, 200}, {0, 1}, {kIdleOnFlagChange, kWaiting}, {kIdleNoMoreRuns, kWaiting}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A new host for each case puts the clock back to 0, so the single run is at 10 and an
        // answer of 200 must give 210.
        EXPECT_EQ(session_.Restart(), "");
        registerParts();
        install(kClassA, 10);
        answersOf[0] = {c.answer};
        EXPECT_EQ(Clock::Advance(10), 1);
        const std::uint64_t next = Clock::Tasks().at(0).nextRun;
        // kWaiting is compared as it stands, since adding 10 to the largest value would wrap
        // round.
        EXPECT_EQ(next, c.nextRunAfter == kWaiting ? kWaiting : 10 + c.nextRunAfter);
    }
    EXPECT_EQ(session_.Stop(), "");
}

TEST_F(IdleTasks, AWaitingTaskRunsOnceTheFlagsChange) {
    install(kClassA, 0);
    answersOf[0] = {kIdleOnFlagChange, kIdleOnFlagChange};
    // Set before the first run, while the task is not yet waiting, so this change only decides
    // which flags that run sees.
    Clock::SetFlags(kIdleUserActive);
    EXPECT_EQ(Clock::Advance(5), 1);
    EXPECT_EQ(Clock::Advance(100000), 0);
    Clock::SetFlags(kIdleUserActive);  // no change
    EXPECT_EQ(Clock::Advance(10), 0);
    Clock::SetFlags(0);
    // The advances of 5, 100000 and 10 have brought the clock to 100015; advancing by 0 is enough
    // to run the woken task there.
    EXPECT_EQ(Clock::Advance(0), 1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].flags, std::uint32_t(kIdleUserActive));
    EXPECT_EQ(runs[1].flags, 0u);
    EXPECT_EQ(runs[1].at, 100015u);  // at once, not waiting for a delay
    EXPECT_EQ(session_.Stop(), "");
}

// With an empty script the task answers 1000, so each later advance gives exactly one run under
// the newly set limit. The 5 of the last run is where ScriptedTask stops counting, not a limit of
// the time check.
TEST_F(IdleTasks, TheTimeCheckGrantsTheSlicesTheTestAllows) {
    install(kClassA, 0);
    Clock::SetTimeChecks(2);
    Clock::Advance(0);
    Clock::SetTimeChecks(0);
    Clock::Advance(1000);
    Clock::SetTimeChecks(-1);
    Clock::Advance(1000);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].slicesGranted, 2);
    EXPECT_EQ(runs[1].slicesGranted, 0);
    EXPECT_EQ(runs[2].slicesGranted, 5);
    EXPECT_EQ(session_.Stop(), "");
}

TEST_F(IdleTasks, TasksDueTogetherRunInInstallationOrderAndMayUninstallThemselves) {
    // B goes in first, so the expected order can come only from installation and not from the
    // names or class IDs.
    install(kClassB, 50);
    install(kClassA, 50);
    uninstallWhileRunning = true;
    EXPECT_EQ(Clock::Advance(50), 2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].task, 'b');
    EXPECT_EQ(runs[1].task, 'a');
    ASSERT_EQ(Clock::Tasks().size(), 1u);
    EXPECT_EQ(Clock::Tasks()[0].name, "TaskA");
    EXPECT_EQ(session_.Stop(), "");
}

TEST_F(IdleTasks, ARestartedHostStartsItsClockAtZeroWithNoTasks) {
    install(kClassA, 10);
    Clock::Advance(500);
    // An empty answer also shows that the task still installed at the restart was let go.
    EXPECT_EQ(session_.Restart(), "");
    EXPECT_EQ(Clock::Now(), 0u);
    EXPECT_TRUE(Clock::Tasks().empty());
    EXPECT_EQ(session_.Stop(), "");
}

TEST_F(IdleTasks, AThrowingTaskRunsNoMoreAndIsAProtocolViolation) {
    install(kClassA, 0);
    answersOf[0] = {0xDEAD};
    // The broken run still counts as a run; the next advance shows that it was the last.
    EXPECT_EQ(Clock::Advance(0), 1);
    EXPECT_EQ(Clock::Advance(100000), 0);
    EXPECT_NE(session_.Stop().find("task broke"), std::string::npos);
}

// An answer of 0 still lets virtual time pass: the next run is one millisecond on.
TEST_F(IdleTasks, ATaskAnsweringZeroRunsEveryMillisecond) {
    install(kClassA, 0);
    // More answers than the test uses, so the default of 1000 does not come into play. Runs at 0
    // to 150, both included, make 151.
    answersOf[0] = std::deque<std::uint32_t>(200, 0);
    EXPECT_EQ(Clock::Advance(150), 151);
    EXPECT_EQ(Clock::Now(), 150u);
    EXPECT_EQ(session_.Stop(), "");
}

}  // namespace
