// The welcome dialog's observer in the running host: the toggle flips the
// preference and its art, a recent button whose file is gone only sets the
// host's error code.
#include "greetpane/LookData.h"
#include "greetpane/WelcomeInterfaces.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "support/TempDir.h"
#include "thclient/HelpClientLog.h"
#include "trellis/ApplicationProtocols.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/inspect/ShortcutBindings.h"

#include <gtest/gtest.h>

#include <memory>

#include <windows.h>

namespace greetpane {
namespace {

using harness::HostSession;

constexpr ClassID kWelcomeDialogBoss{0x1A500};
constexpr ClassID kWelcomeButtonBoss{0x1A504};

// Gives each test its own host session with Greetpane.dll loaded and the observer taken straight
// from the dialog boss. No dialog is opened: button() makes single widgets, click() sends the
// observer the message by hand, and utils() reads back the state it changed.
struct DialogObserver : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<HostSession>(std::vector<std::filesystem::path>{HostSession::plugin(L"Greetpane.dll")});
        observer = InterfacePtr<IObserver>(static_cast<IObserver*>(CreateObject(kWelcomeDialogBoss, IObserver::kDefaultIID)));
    }
    void TearDown() override {
        // The observer's code lives in the plug-in, so the reference is dropped while the host
        // still runs. Releasing it after Stop could call into an unloaded library.
        observer = {};
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    static InterfacePtr<IControlView> button(WidgetID id) {
        InterfacePtr<IControlView> view(static_cast<IControlView*>(CreateObject(kWelcomeButtonBoss, IControlView::kDefaultIID)));
        // The id is what tells one button from another, since all of them come from the same boss.
        if (view) view->Init(id, TSRect{0, 0, 230, 20}, 0);
        return view;
    }
    void click(IControlView* view) {
        // The ASSERT leaves only this helper, so after a failure here the calling test still runs
        // on to its own checks.
        const InterfacePtr<ISubject> subject(view, ISubject::kDefaultIID);
        ASSERT_TRUE(subject);
        observer->Update(kTurnedOnMessage, subject.get(), ITriStateControlData::kDefaultIID, nullptr);
    }
    static InterfacePtr<IWelcomeUtils> utils() {
        return InterfacePtr<IWelcomeUtils>(static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
    }
    std::unique_ptr<HostSession> session;
    InterfacePtr<IObserver> observer;
};

TEST_F(DialogObserver, TheToggleTwiceReturnsThePreferenceAndTheArt) {
    ASSERT_TRUE(observer);
    auto toggle = button(0x1a508);
    ASSERT_TRUE(toggle);
    const InterfacePtr<IWelcomeButtonFileData> art(toggle.get(), IWelcomeButtonFileData::kDefaultIID);
    ASSERT_TRUE(art);
    // Starting from on fixes the direction of both clicks: the first gives off and art 1066, the
    // second on and art 1065.
    ASSERT_EQ(utils()->GetShowAtStartup(), kTrue);
    click(toggle.get());
    EXPECT_EQ(utils()->GetShowAtStartup(), kFalse);
    EXPECT_EQ(art->GetIconID(), 1066);
    click(toggle.get());
    EXPECT_EQ(utils()->GetShowAtStartup(), kTrue);
    EXPECT_EQ(art->GetIconID(), 1065);
}

TEST_F(DialogObserver, ADeletedRecentFileOnlySetsTheErrorCode) {
    ASSERT_TRUE(observer);
    testing_support::TempDir dir(L"recent");
    auto recent = button(0x1a51f);
    ASSERT_TRUE(recent);
    const InterfacePtr<IWelcomeButtonLabelData> label(recent.get(), IWelcomeButtonLabelData::kDefaultIID);
    ASSERT_TRUE(label);
    // Gone.bvd is never created, so the folder exists but the path leads to no file.
    label->SetPathText(TSString((dir / L"Gone.bvd").wstring().c_str()));
    // Cleared first, so that 0x7306 can only come from the click.
    TSSetGlobalErrorCode(kSuccess);
    click(recent.get());
    EXPECT_EQ(TSGetGlobalErrorCode().Get(), 0x7306u);
    TSSetGlobalErrorCode(kSuccess);
}

TEST_F(DialogObserver, OtherMessagesAndWidgetsChangeNothing) {
    ASSERT_TRUE(observer);
    auto toggle = button(0x1a508);
    const InterfacePtr<ISubject> subject(toggle.get(), ISubject::kDefaultIID);
    ASSERT_TRUE(subject);
    // Each call breaks one condition: first the protocol, then the message, then the subject. A
    // null subject must be tolerated, not dereferenced.
    observer->Update(kTurnedOnMessage, subject.get(), TSIID{0x112}, nullptr);
    observer->Update(MessageID{0x769}, subject.get(), ITriStateControlData::kDefaultIID, nullptr);
    observer->Update(kTurnedOnMessage, nullptr, ITriStateControlData::kDefaultIID, nullptr);
    EXPECT_EQ(utils()->GetShowAtStartup(), kTrue);
    // Right message and protocol, but an id that is not the toggle's. The temporary pointer lives
    // until the call returns, so the raw view stays valid.
    click(button(0x602).get());
    EXPECT_EQ(utils()->GetShowAtStartup(), kTrue);
}

TEST_F(DialogObserver, AnOpenedDocumentSuppressesTheScreenOtherBroadcastsDoNot) {
    constexpr ClassID kDocObserverBoss{0x1A50C};
    const InterfacePtr<IObserver> documents(static_cast<IObserver*>(CreateObject(kDocObserverBoss, IObserver::kDefaultIID)));
    ASSERT_TRUE(documents);
    auto u = utils();
    // Starts from 0 so the later 1 can only come from the opened document. The subject is null
    // throughout, so the observer has to decide from protocol, change and data.
    u->SetSuppressed(0);
    // A modal dialog ending and an unknown change leave the flag alone.
    documents->Update(kMovieStarting, nullptr, kMoviePlayerProtocol, nullptr);
    documents->Update(MessageID{0x134}, nullptr, kDocumentEventsProtocol, nullptr);
    EXPECT_EQ(u->IsSuppressed(), 0);
    documents->Update(kDocumentOpened, nullptr, kDocumentEventsProtocol, nullptr);
    EXPECT_EQ(u->IsSuppressed(), 1);
    u->SetSuppressed(0);
}

TEST_F(DialogObserver, HelpButtonsStartTheClientAndWarnWhenItFails) {
    ASSERT_TRUE(observer);
    const std::pair<WidgetID, const char*> pages[] = {
        {0x1a519, "TH_GETTINGSTARTED"}, {0x1a542, "TH_WHATSNEW"}, {0x1a51a, "TH_RESOURCES"}};
    for (const auto& [widget, page] : pages) {
        ThclientTestReset();
        click(button(widget).get());
        EXPECT_EQ(ThclientTestLog(), std::string("init Brivane/6.0 en_US 1\npage ") + page + "\n") << page;
    }
    const auto alertsBefore = harness::Recorder::Alerts().size();
    // The first pair makes starting the client fail, the second lets it start and fails the page.
    // Each must raise exactly one alert, hence the two added below.
    for (const auto& [initAnswer, displayAnswer] : {std::pair{1, 0}, std::pair{0, 2}}) {
        ThclientTestReset();
        ThclientTestSetAnswers(initAnswer, displayAnswer);
        click(button(0x1a519).get());
    }
    ThclientTestReset();
    const auto alerts = harness::Recorder::Alerts();
    ASSERT_EQ(alerts.size(), alertsBefore + 2);
    for (std::size_t n = alertsBefore; n < alerts.size(); ++n)
        EXPECT_EQ(alerts[n].message,
                  "The tutorials require the Online Help files installed with this product. You may need to re-install "
                  "the Help files.");
}

TEST_F(DialogObserver, TheDialogsKeysEscapeCancelsOthersAreUnbound) {
    const InterfacePtr<IWelcomeDialogKeyHandler> keys(
        static_cast<IWelcomeDialogKeyHandler*>(CreateObject(kWelcomeDialogBoss, IWelcomeDialogKeyHandler::kDefaultIID)));
    ASSERT_TRUE(keys);
    // 0x1b is Escape. The bare key gives the cancel action 0x601, while the same key with modifier
    // 1 gives none.
    EXPECT_EQ(keys->KeyToAction(0x1b, 0), 0x601u);
    EXPECT_EQ(keys->KeyToAction(0x1b, 1), IWelcomeDialogKeyHandler::kInvalidActionID);
    EXPECT_EQ(keys->KeyToAction('O', 2), IWelcomeDialogKeyHandler::kInvalidActionID);
}

// Other keys are what "DefaultContext" binds them to, for an action a loaded
// plug-in registers; bindings of other contexts and unknown actions give none.
TEST_F(DialogObserver, TheDialogsOtherKeysFollowTheDefaultContext) {
    const InterfacePtr<IWelcomeDialogKeyHandler> keys(
        static_cast<IWelcomeDialogKeyHandler*>(CreateObject(kWelcomeDialogBoss, IWelcomeDialogKeyHandler::kDefaultIID)));
    ASSERT_TRUE(keys);
    constexpr std::uint32_t kWelcomeMenuAction = 0x1A501, kUnknownAction = 0x1A5FF;
    TrellisBindShortcut("DefaultContext", VK_F1, 0, kWelcomeMenuAction);
    // Each refused key fails for one reason: U is in the right context with an unregistered
    // action, P has a registered action in the wrong context.
    TrellisBindShortcut("DefaultContext", 'U', 2, kUnknownAction);
    TrellisBindShortcut("PanelContext", 'P', 2, kWelcomeMenuAction);
    // Escape stays the cancel even where the context binds it.
    TrellisBindShortcut("DefaultContext", VK_ESCAPE, 0, kWelcomeMenuAction);
    // F1 appears twice because the modifiers must match as well as the key.
    const struct {
        std::int32_t key, modifiers;
        std::uint32_t action;
    } cases[] = {{VK_F1, 0, kWelcomeMenuAction},
                 {VK_F1, 1, IWelcomeDialogKeyHandler::kInvalidActionID},
                 {'U', 2, IWelcomeDialogKeyHandler::kInvalidActionID},
                 {'P', 2, IWelcomeDialogKeyHandler::kInvalidActionID},
                 {VK_ESCAPE, 0, 0x601u}};
    for (const auto& c : cases) EXPECT_EQ(keys->KeyToAction(c.key, c.modifiers), c.action) << c.key;
    // The handler was made before the bindings were, and loses them again here, so it must look
    // them up on each call. Clearing also keeps them out of later tests.
    TrellisClearShortcuts();
    EXPECT_EQ(keys->KeyToAction(VK_F1, 0), IWelcomeDialogKeyHandler::kInvalidActionID);
}

}  // namespace
}  // namespace greetpane
