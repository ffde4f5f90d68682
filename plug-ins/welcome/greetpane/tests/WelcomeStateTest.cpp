#include "greetpane/WelcomeState.h"

#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace greetpane {
namespace {

// A host that keeps one dialog's life as the host's dialog manager would and
// records what it was asked. Closing runs the controller's closing, which
// forgets the dialog.
class RecordingHost : public WelcomeHost {
public:
    // Empty means that no preference can be read. That blocks the automatic opening, and a set
    // request is then recorded but stores nothing.
    std::optional<bool> preference = true;
    std::int32_t busy = 0, secondBusy = 0;
    bool blockedAtStartup = false;
    // Empty counts as blocked too, as the fourth case of the "not now" test expects.
    std::optional<bool> blockedSession = false;
    bool makeFails = false;
    int dialogs = 0;  // dialogs alive
    // Never goes down, so it tells a dialog that was hidden and shown again (still 1) from one
    // closed and made anew (2).
    int dialogsMade = 0;
    bool shows = false;
    std::vector<std::string> calls;
    std::vector<int> scheduled;
    WelcomeState* state = nullptr;

    std::optional<bool> showAtStartup() override { return preference; }
    void setShowAtStartup(bool show) override {
        calls.push_back(show ? "prefer on" : "prefer off");
        if (preference) preference = show;
    }
    // A failed make is still recorded, but leaves both counts and the showing flag as they were. A
    // successful one shows the dialog at once, so no "show" follows "make" in the expected calls.
    bool makeDialog() override {
        calls.push_back("make");
        if (makeFails) return false;
        ++dialogs;
        ++dialogsMade;
        shows = true;
        return true;
    }
    bool dialogShows() override { return dialogs > 0 && shows; }
    void showDialog() override {
        calls.push_back("show");
        shows = true;
    }
    void hideDialog() override {
        calls.push_back("hide");
        shows = false;
    }
    // Returns at once and leaves the dialog alive, so a test can still find it after the wait.
    void waitForDialog() override { calls.push_back("wait"); }
    void closeDialog() override {
        calls.push_back("close");
        // Closing with no dialog is recorded but goes no further. Otherwise the count would fall
        // below zero and the state would be told to forget a dialog twice.
        if (dialogs == 0) return;
        --dialogs;
        shows = false;
        // Needs the back pointer that the fixture's SetUp sets; without it the first close of a
        // living dialog would dereference null.
        state->forgetDialog();
    }
    void resetDialog() override { calls.push_back("reset"); }
    void playAnimation() override { calls.push_back("play"); }
    void stopAnimation() override { calls.push_back("stop"); }
    std::int32_t busyAnswer() override { return busy; }
    std::int32_t secondBusyAnswer() override { return secondBusy; }
    bool startupBlocked() override { return blockedAtStartup; }
    std::optional<bool> sessionBlocked() override { return blockedSession; }
    void scheduleAutomaticOpening(int priority) override { scheduled.push_back(priority); }
};

class WelcomeFlow : public ::testing::Test {
protected:
    RecordingHost host;
    // Declared after the host it refers to, so it is built later and destroyed first.
    WelcomeState state{host};
    void SetUp() override { host.state = &state; }
    // Runs what the host's command queue holds, as the host's idle loop does.
    void runScheduled() {
        // The queue is taken out before anything runs, so an opening scheduled meanwhile waits for
        // the next run. The clear is needed because a moved-from vector has no guaranteed content.
        // Priorities play no part here; only the number of entries counts.
        const auto queued = std::move(host.scheduled);
        host.scheduled.clear();
        for (std::size_t i = 0; i < queued.size(); ++i) state.openAutomatically();
    }
};

TEST_F(WelcomeFlow, StartsWithTheDialogWhenWantedAndWaitsForIt) {
    state.openAutomatically();
    EXPECT_TRUE(state.hasDialog());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"make", "wait"}));
}

TEST_F(WelcomeFlow, DontShowAgainKeepsTheStartQuietButNotTheMenu) {
    host.preference = false;
    state.openAutomatically();
    EXPECT_FALSE(state.hasDialog());
    state.showWelcome(ShowMode::FromMenu);
    EXPECT_TRUE(state.hasDialog());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"make"}));  // the menu does not wait
}

TEST_F(WelcomeFlow, NoOpeningWhileTheHostSaysNotNow) {
    struct Case {
        std::int32_t busy;
        bool startup;
        std::optional<bool> session;
        std::optional<bool> preference;
    };
    // Each case departs in one value from a host that would allow the opening, so a failure points
    // to a single check.
    const Case cases[] = {{1, false, false, true},
                          {0, true, false, true},
                          {0, false, true, true},
                          {0, false, std::nullopt, true},
                          {0, false, false, std::nullopt}};  // no session preferences read as 0
    for (const auto& c : cases) {
        host.busy = c.busy;
        host.blockedAtStartup = c.startup;
        host.blockedSession = c.session;
        host.preference = c.preference;
        state.openAutomatically();
        EXPECT_FALSE(state.hasDialog()) << c.busy << c.startup;
    }
    // The refusal comes before the host is asked for anything, even a failed make.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(WelcomeFlow, ADocumentOpeningClosesAndSuppressesUntilTheMenu) {
    state.openAutomatically();
    state.onApplicationEvent(ApplicationEvent::DocumentOpened);
    EXPECT_FALSE(state.hasDialog());
    EXPECT_EQ(state.isSuppressed(), 1);
    state.onApplicationEvent(ApplicationEvent::WelcomeMayReshow);
    // Suppression is tested at both ends: the event above must queue nothing, and an opening that
    // runs anyway must be refused.
    state.openAutomatically();
    EXPECT_TRUE(host.scheduled.empty());
    EXPECT_FALSE(state.hasDialog());
    state.showWelcome(ShowMode::FromMenu);
    EXPECT_EQ(state.isSuppressed(), 0);
    EXPECT_TRUE(state.hasDialog());
    // One dialog from the automatic opening and one from the menu, as the first was closed and not
    // just hidden.
    EXPECT_EQ(host.dialogsMade, 2);
}

TEST_F(WelcomeFlow, HiddenDialogComesBackWithItsAnimation) {
    state.showWelcome(ShowMode::FromMenu);
    state.onApplicationEvent(ApplicationEvent::WelcomeMustHide);
    state.onApplicationEvent(ApplicationEvent::WelcomeMayReshow);
    ASSERT_EQ(host.scheduled, std::vector<int>{1});
    runScheduled();
    // "make" comes from the menu, "stop" and "hide" from the hide event, and the last four from
    // the queued opening, which reuses the hidden dialog.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"make", "stop", "hide", "play", "show", "wait", "reset"}));
    // Already showing: only reset.
    host.calls.clear();
    state.showWelcome(ShowMode::FromMenu);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reset"}));
    EXPECT_EQ(host.dialogsMade, 1);
}

TEST_F(WelcomeFlow, ReshowWaitsForTheHostsSecondAnswer) {
    host.secondBusy = 1;
    state.onApplicationEvent(ApplicationEvent::WelcomeMayReshow);
    EXPECT_TRUE(host.scheduled.empty());
    host.secondBusy = 0;
    host.preference = false;
    // The second answer is now 0, so the preference alone holds the reshow back.
    state.onApplicationEvent(ApplicationEvent::WelcomeMayReshow);
    EXPECT_TRUE(host.scheduled.empty());
}

TEST_F(WelcomeFlow, TheToggleTwiceReturnsThePreference) {
    state.flipShowAtStartup();
    EXPECT_EQ(host.preference, false);
    state.flipShowAtStartup();
    EXPECT_EQ(host.preference, true);
    // With no preference to read, the third flip must not reach the host, so the calls still hold
    // two entries.
    host.preference.reset();
    state.flipShowAtStartup();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"prefer off", "prefer on"}));
}

TEST_F(WelcomeFlow, AFailedMakeLeavesNoDialog) {
    host.makeFails = true;
    state.showWelcome(ShowMode::FromMenu);
    EXPECT_FALSE(state.hasDialog());
    host.makeFails = false;
    // Works only if the failure left no trace; a state that believed it had a dialog would try to
    // reuse it.
    state.showWelcome(ShowMode::FromMenu);
    EXPECT_TRUE(state.hasDialog());
}

// Random show, hide and close requests, the application's events, menu
// invocations and toggle clicks, in any order: never more than one dialog,
// and the suppressed flag set only by a document opening or shut-down and
// cleared only by the menu.
TEST_F(WelcomeFlow, AnEventStormKeepsOneDialogAndTheSuppressionRules) {
    // The fixed seed repeats the same sequence on each run, so a reported step number can be
    // reproduced.
    std::mt19937 random(0x1a5);
    std::int16_t expectedSuppressed = 0;
    const std::vector<std::function<void()>> requests{
        [&] { state.openAutomatically(); },
        [&] {
            state.showWelcome(ShowMode::FromMenu);
            // The menu clears the flag whatever the busy answer is at that moment.
            expectedSuppressed = 0;
        },
        [&] { state.hideWelcome(); },
        [&] {
            state.onApplicationEvent(ApplicationEvent::DocumentOpened);
            expectedSuppressed = 1;
        },
        [&] { state.onApplicationEvent(ApplicationEvent::WelcomeMayReshow); },
        [&] { state.onApplicationEvent(ApplicationEvent::WelcomeMustHide); },
        [&] { state.onApplicationEvent(ApplicationEvent::ModalDialogEnded); },
        [&] { state.flipShowAtStartup(); },
        [&] { runScheduled(); },
        [&] { host.closeDialog(); },  // the user closes it
        [&] { host.busy = static_cast<std::int32_t>(random() % 2); },
    };
    const int kSteps = testing_support::testDepth(20000, 200000);
    for (int step = 0; step < kSteps; ++step) {
        requests[random() % requests.size()]();
        ASSERT_LE(host.dialogs, 1) << step;
        ASSERT_EQ(state.hasDialog(), host.dialogs == 1) << step;
        ASSERT_EQ(state.isSuppressed(), expectedSuppressed) << step;
        // A suppressed screen has no dialog: only the menu clears the flag.
        ASSERT_TRUE(!state.isSuppressed() || host.dialogs == 0) << step;
    }
    // Shows that the storm really opened dialogs; the checks above would also hold if none was
    // ever made.
    EXPECT_GT(host.dialogsMade, 10);
    state.shutDown();
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_EQ(state.isSuppressed(), 1);
}

}  // namespace
}  // namespace greetpane
