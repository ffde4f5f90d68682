// The welcome utilities in the running host: the start-up preference kept
// with the workspace through the set-preference command, the suppressed flag
// and the command that clears it, and the machine's own connection answer.
#include "greetpane/WelcomeInterfaces.h"
#include "greetpane/WelcomeState.h"
#include "harness/HostSession.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/ActionManager.h"
#include "trellis/IActionComponent.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

#include <memory>

namespace greetpane {
namespace {

using harness::HostSession;

struct WelcomeHost : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<HostSession>(std::vector<std::filesystem::path>{HostSession::plugin(L"Greetpane.dll")});
    }
    void TearDown() override {
        if (!session || !session->running()) return;
        if (auto u = utils()) u->DestroyWelcomeState();
        EXPECT_EQ(session->Stop(), "");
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

TEST_F(WelcomeHost, TheHelpMenuItemIsOfferedAndLiftsTheSuppression) {
    TSString name;
    EXPECT_EQ(UpdateActionState(0x1A501, TSPoint(), nullptr, &name), kActionEnabled);
    EXPECT_EQ(std::wstring(name.GrabTString()), L"&Welcome Screen...");
    utils()->SetShowAtStartup(kFalse);
    utils()->SetSuppressed(1);
    EXPECT_EQ(PerformEnabledAction(0x1A501, TSPoint(), nullptr), kTrue);
    EXPECT_EQ(utils()->IsSuppressed(), 0);
}

TEST_F(WelcomeHost, OnlineIsTheMachinesAnswer) {
    DWORD flags = 0;
    const bool connected = InternetGetConnectedState(&flags, 0) != FALSE;
    EXPECT_EQ(utils()->IsOnline(TSString(L"https://start.brivane.example/go/startpageid")) != kFalse, connected);
}

}  // namespace
}  // namespace greetpane
