// The welcome utilities in the running host: the start-up preference kept
// with the workspace through the set-preference command, the suppressed flag
// and the command that clears it, and the machine's own connection answer.
#include "greetpane/DynamicAreaSources.h"
#include "greetpane/WelcomeInterfaces.h"
#include "greetpane/WelcomeState.h"
#include "harness/DialogScript.h"
#include "harness/HostSession.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "support/TestDepth.h"
#include "trellis/ActionManager.h"
#include "trellis/IActionComponent.h"
#include "trellis/inspect/Dialogs.h"
#include "trellis/inspect/MoviePlayerEvents.h"
#include "trellis/inspect/StartupChecks.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace greetpane {
namespace {

using harness::HostSession;

struct WelcomeHost : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<HostSession>(std::vector<std::filesystem::path>{HostSession::plugin(L"Greetpane.dll")});
    }
    void TearDown() override {
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    static InterfacePtr<IWelcomeUtils> utils() {
        return InterfacePtr<IWelcomeUtils>(static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
    }
    std::unique_ptr<HostSession> session;
};

TEST_F(WelcomeHost, ThePreferenceStartsOnAndTheToggleTwiceReturnsIt) {
    auto u = utils();
    ASSERT_TRUE(u);
    EXPECT_EQ(u->GetShowAtStartup(), kTrue);
    u->GetWelcomeState()->flipShowAtStartup();
    EXPECT_EQ(u->GetShowAtStartup(), kFalse);
    u->GetWelcomeState()->flipShowAtStartup();
    EXPECT_EQ(u->GetShowAtStartup(), kTrue);
    // The preference is no undo step.
    EXPECT_FALSE(session->Undo());
    EXPECT_EQ(u->GetShowAtStartup(), kTrue);
}

TEST_F(WelcomeHost, DontShowAgainSurvivesARestart) {
    utils()->SetShowAtStartup(kFalse);
    ASSERT_EQ(session->Restart(), "");
    EXPECT_EQ(utils()->GetShowAtStartup(), kFalse);
    utils()->SetShowAtStartup(kTrue);
    ASSERT_EQ(session->Restart(), "");
    EXPECT_EQ(utils()->GetShowAtStartup(), kTrue);
}

TEST_F(WelcomeHost, ADamagedWorkspaceKeepsTheDefault) {
    utils()->SetShowAtStartup(kFalse);
    ASSERT_EQ(session->Restart([&] {
        std::filesystem::resize_file(session->workspaceFile(), 7);
    }), "");
    ASSERT_TRUE(utils());
    EXPECT_EQ(utils()->GetShowAtStartup(), kTrue);
}

TEST_F(WelcomeHost, TheModeCommandClearsTheSuppressedFlag) {
    auto u = utils();
    u->SetSuppressed(1);
    EXPECT_EQ(u->IsSuppressed(), 1);
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kWelcomeModeCmdBoss));
    ASSERT_TRUE(command);
    EXPECT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
    EXPECT_EQ(u->IsSuppressed(), 0);
    // A suppressed screen does not reopen by itself.
    u->SetSuppressed(1);
    u->ReshowIfWanted();
    EXPECT_EQ(session->RunScheduled(), 0);
}

// The screen opens by itself only when neither start-up check of the host's
// utilities holds it back; the session's check holds it back by default.
// Opened so, it waits for the user, who closes it with Escape.
TEST_F(WelcomeHost, TheStartUpChecksDecideTheAutomaticOpening) {
    auto u = utils();
    u->SetSuppressed(0);
    u->SetShowAtStartup(kTrue);
    const struct {
        std::int16_t startupHeld, sessionHeld;
        bool opens;
    } cases[] = {{0, 1, false}, {1, 0, false}, {1, 1, false}, {0, 0, true}};
    for (const auto& c : cases) {
        TrellisSetStartupDialogsHeldBack(c.startupHeld);
        TrellisSetSessionDialogsHeldBack(c.sessionHeld);
        harness::DialogScript script;
        script.Key(VK_ESCAPE).QueueFor(kGreetpanePlugin, kWelcomeViewIndex);
        u->ReshowIfWanted();
        session->RunScheduled();
        EXPECT_EQ(TrellisPendingDialogScripts() == 0, c.opens) << c.startupHeld << c.sessionHeld;
        TrellisClearDialogScripts();
        EXPECT_EQ(TrellisOpenDialogCount(), 0);
    }
    TrellisSetStartupDialogsHeldBack(0);
    TrellisSetSessionDialogsHeldBack(1);
}

TEST_F(WelcomeHost, TheHelpMenuItemIsOfferedAndLiftsTheSuppression) {
    TSString name;
    EXPECT_EQ(UpdateActionState(0x1A501, TSPoint(), nullptr, &name), kActionEnabled);
    EXPECT_EQ(std::wstring(name.GrabTString()), L"&Welcome Screen...");
    utils()->SetShowAtStartup(kFalse);
    utils()->SetSuppressed(1);
    EXPECT_EQ(PerformEnabledAction(0x1A501, TSPoint(), nullptr), kTrue);
    EXPECT_EQ(utils()->IsSuppressed(), 0);
}

TEST_F(WelcomeHost, TheStateGoesWithTheHost) {
    utils()->SetSuppressed(1);
    ASSERT_EQ(session->Restart(), "");
    // Made anew at start-up: nothing suppresses the new session's screen.
    EXPECT_EQ(utils()->IsSuppressed(), 0);
}

TEST_F(WelcomeHost, OnlineIsTheMachinesAnswer) {
    DWORD flags = 0;
    const bool connected = InternetGetConnectedState(&flags, 0) != FALSE;
    EXPECT_EQ(utils()->IsOnline(TSString(L"https://start.brivane.example/go/startpageid")) != kFalse, connected);
}

// Menu invocations, toggle clicks, hide and reshow requests, the movie
// player's events, suppression, waits the user ends and the scheduled
// openings in random order: the flag follows its rules, there is never more
// than one dialog, and the host stops with nothing left behind.
TEST_F(WelcomeHost, AStormOfRequestsLeavesNothingBehind) {
    std::mt19937 random(0x1a500);
    auto u = utils();
    std::int16_t suppressed = 0;
    const int kSteps = testing_support::testDepth(600, 30000);
    for (int step = 0; step < kSteps; ++step) {
        switch (random() % 8) {
        case 0:
            PerformEnabledAction(0x1A501, TSPoint(), nullptr);
            suppressed = 0;
            break;
        case 1:
            u->GetWelcomeState()->flipShowAtStartup();
            break;
        case 2:
            u->HideWelcome();
            break;
        case 3:
            u->ReshowIfWanted();
            break;
        case 4:
            u->SetSuppressed(1);
            suppressed = 1;
            break;
        case 5:
            session->RunScheduled();
            break;
        case 6:
            (random() % 2 ? TrellisTellMovieStarting : TrellisTellMovieEnded)();
            break;
        default: {
            // A wait, asked for or after the movie player's window, runs the
            // showing screen modally until the user closes it, by its Close
            // button or by Escape.
            harness::DialogScript close;
            (random() % 2 ? close.OK() : close.Key(VK_ESCAPE)).QueueFor(kGreetpanePlugin, kWelcomeViewIndex);
            if (random() % 2)
                u->WaitForWelcome();
            else
                TrellisTellMovieWindowClosed();
            TrellisClearDialogScripts();
            break;
        }
        }
        ASSERT_EQ(u->IsSuppressed(), suppressed) << step;
        ASSERT_LE(harness::OpenDialogCount(), 1) << step;
    }
    session->RunScheduled();
}

TEST_F(WelcomeHost, TheStartPageAddressComesFromTheUntranslatedTable) {
    const auto url = buildDynamicAreaUrl(dynamicAreaTexts(), L"enUS");
    EXPECT_EQ(url, L"https://start.brivane.example/go/startpageid?prod=bv&plat=win&lang=en_US&ver=6.0&stat=full");
}

TEST_F(WelcomeHost, TheLocalMovieIsFoundOnlyWhereItLies) {
    const auto folder = session->presetsFolder() / L"StartPage";
    const auto shim = folder / L"defaultdynswf.swf";
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(findLocalShim());  // no folder
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(findLocalShim());  // the folder without the movie
    std::filesystem::create_directory(shim);
    EXPECT_FALSE(findLocalShim());  // a folder of the movie's name is no movie
    std::filesystem::remove(shim);
    std::ofstream(shim) << "FWS";
    ASSERT_TRUE(findLocalShim());
    EXPECT_TRUE(std::filesystem::equivalent(*findLocalShim(), shim));
    // Offline, the area plays it; without it, the blank movie over picture 1067.
    EXPECT_EQ(chooseDynamicArea(false, L"", findLocalShim()).movie, *findLocalShim());
    std::filesystem::remove_all(folder);
    const auto blank = chooseDynamicArea(false, L"", findLocalShim());
    EXPECT_EQ(blank.movie, L" ");
    EXPECT_TRUE(blank.fallbackPicture);
}

}  // namespace
}  // namespace greetpane
