// The session's application services: its subject, the web-link service,
// which records the web addresses it is handed and refuses anything else, the
// open-file command, which records the file and tells the subject, the theme
// and interface-colour state as tests set them, the modal cursor, the
// animation widget's record and the movie player's events.
#include "harness/HostSession.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/DrawingControl.h"
#include "trellis/ApplicationProtocols.h"
#include "trellis/IAnimationWidget.h"
#include "trellis/IApplicationCommands.h"
#include "trellis/IInterfaceColorState.h"
#include "trellis/IStartupChecks.h"
#include "trellis/IThemeService.h"
#include "trellis/ModalCursor.h"
#include "trellis/inspect/StartupChecks.h"
#include "trellis/inspect/Theme.h"
#include "trellis/inspect/Widgets.h"
#include "trellis/IWebLinkService.h"
#include "trellis/inspect/AnimationRecords.h"
#include "trellis/inspect/ApplicationRecords.h"
#include "trellis/inspect/MoviePlayerEvents.h"
#include "trellis/inspect/RecordEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::wstring> recordedLinks() {
    return TrellisRecordEntries(TrellisWebLinkCount, TrellisWebLinkAt);
}
std::vector<std::wstring> openedFiles() {
    return TrellisRecordEntries(TrellisOpenedFileCount, TrellisOpenedFileAt);
}

// Counts what the application's subject tells of opened documents.
class DocumentEvents final : public IObserver {
public:
    // No other interface is offered, and the reference counts are ignored because the observer
    // lives on a test's stack. It must therefore be detached before its scope ends.
    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        // Both must match: another change under the same protocol, or this change under another
        // one, is not counted.
        if (change == kDocumentOpened && protocol == kDocumentEventsProtocol) ++opened;
    }
    int opened = 0;
};

// The recorded links and files live outside the host session, so they are cleared on both sides of
// each test and no test sees another's entries. Stopping the host is itself checked: an empty
// string means it reported no error.
struct ApplicationServices : ::testing::Test {
    void SetUp() override {
        TrellisClearWebLinks();
        TrellisClearOpenedFiles();
    }
    void TearDown() override {
        TrellisClearWebLinks();
        TrellisClearOpenedFiles();
        EXPECT_EQ(session.Stop(), "");
    }
    harness::HostSession session{std::vector<std::filesystem::path>{}};
};

TEST_F(ApplicationServices, TheSessionCarriesTheApplicationsSubject) {
    const InterfacePtr<ISubject> subject(GetExecutionContextSession(), ISubject::kDefaultIID);
    EXPECT_TRUE(subject);
}

TEST_F(ApplicationServices, WebAddressesAreRecordedAndNothingElseGoesOn) {
    const InterfacePtr<IWebLinkService> links(GetExecutionContextSession(), IWebLinkService::kDefaultIID);
    ASSERT_TRUE(links);
    // The second case shows that the scheme's case does not matter. The refused ones are a file
    // address, a plain path, a script address, a scheme with nothing after it and an empty string.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"https://www.brivane.example/go/brivane_exchange", true},
        {L"HTTP://www.brivane.example/", true},
        {L"file:///C:/Windows/notepad.exe", false},
        {L"C:\\Windows\\notepad.exe", false},
        {L"javascript:alert(1)", false},
        {L"https://", false},
        {L"", false},
    };
    std::vector<std::wstring> expected;
    for (const auto& [url, accepted] : cases) {
        TSString address(url);
        address.SetTranslatable(kFalse);
        // The length printed on failure identifies the case, since all seven lengths differ: 47,
        // 27, 30, 22, 19, 8 and 0.
        EXPECT_EQ(links->OpenURL(address) != kFalse, accepted) << std::wstring(url).size();
        if (accepted) expected.push_back(url);
    }
    EXPECT_EQ(recordedLinks(), expected);
    // Six units hold five characters and the terminator, so the text is cut to "https". The return
    // value is still the full length of 47, which lets a caller size its buffer.
    wchar_t cut[6];
    EXPECT_EQ(TrellisWebLinkAt(0, cut, 6), 47);
    EXPECT_EQ(std::wstring(cut), L"https");
    // Two addresses were accepted, so index 2 is one past the end and gives -1.
    EXPECT_EQ(TrellisWebLinkAt(2, cut, 6), -1);
}

TEST_F(ApplicationServices, TheOpenFileCommandRecordsTheFileAndTellsTheApplication) {
    const InterfacePtr<ISubject> application(GetExecutionContextSession(), ISubject::kDefaultIID);
    ASSERT_TRUE(application);
    DocumentEvents events;
    application->AttachObserver(&events, kDocumentEventsProtocol);
    // Runs one command from creation to result. A command that lacks the open-file data counts as
    // a failure, so the success expected below also shows that the data part is there.
    const auto open = [](const wchar_t* path) {
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kOpenFileCmdBoss));
        const InterfacePtr<IOpenFileCmdData> data(command.get(), IOpenFileCmdData::kDefaultIID);
        if (!data) return kFailure;
        data->Set(TSString(path), 2, 0, 0, 0);
        return CmdUtils::ProcessCommand(command.get());
    };
    EXPECT_EQ(open(L"C:\\fixtures\\Brochure.bvd"), kSuccess);
    EXPECT_EQ(events.opened, 1);
    // A command without a file fails and tells nobody.
    EXPECT_NE(open(L""), kSuccess);
    // Puts the global error code back, so that the failure provoked above does not carry over into
    // later work.
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(events.opened, 1);
    // The four numbers given to Set come first in the record, then the path. A single entry also
    // proves that the failed command recorded nothing.
    EXPECT_EQ(openedFiles(), std::vector<std::wstring>{L"2 0 0 0 C:\\fixtures\\Brochure.bvd"});
    // The subject outlives this test's local observer, so the observer has to go before the
    // function returns.
    application->DetachObserver(&events, kDocumentEventsProtocol);
}

TEST_F(ApplicationServices, TheThemeTracksThePointerAsSetAndDrawsItsHotFrame) {
    const InterfacePtr<IThemeService> theme(GetExecutionContextSession(), IThemeService::kDefaultIID);
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->IsHotTracking());
    TrellisSetHotTracking(0);
    EXPECT_FALSE(theme->IsHotTracking());
    TrellisSetHotTracking(1);
    EXPECT_TRUE(theme->IsHotTracking());

    InterfacePtr<IGraphicsPort> port(LintelNewBitmapPort(30, 20));
    ASSERT_TRUE(port);
    theme->DrawHotFrame(port.get(), TSRect{2, 3, 22, 13}, 2);
    // This box is 1 wide, below the minimum of 2, so the call returns before it draws anything.
    theme->DrawHotFrame(port.get(), TSRect{25, 3, 26, 13}, 2);  // too narrow for a frame
    // The first box covers columns 2 to 21 and rows 3 to 12. Two samples are opposite corners in
    // the selection colour; (10, 8) lies in the face, where 225, 230, 240 reads as E1E6F0. The
    // other three must stay white: (1, 3) and (22, 8) just outside the frame, and (25, 8) where
    // the narrow box would have been.
    const struct {
        int x, y;
        std::uint32_t pixel;
    } samples[] = {{2, 3, 0xFF316AC5}, {21, 12, 0xFF316AC5}, {10, 8, 0xFFE1E6F0}, {1, 3, 0xFFFFFFFF},
                   {22, 8, 0xFFFFFFFF}, {25, 8, 0xFFFFFFFF}};
    for (const auto& sample : samples)
        EXPECT_EQ(LintelBitmapPortPixel(port.get(), sample.x, sample.y), sample.pixel) << sample.x << "," << sample.y;
}

TEST_F(ApplicationServices, TheInterfaceColourStateMovesOnWithTheColourScheme) {
    const InterfacePtr<IInterfaceColorState> colours(GetExecutionContextSession(),
                                                     IInterfaceColorState::kDefaultIID);
    ASSERT_TRUE(colours);
    // Compared with a reading instead of a fixed number, because the state carries on counting
    // when a host is registered again. The second reading shows that asking does not move it.
    const std::int32_t before = colours->GetColorState();
    EXPECT_EQ(colours->GetColorState(), before);
    TrellisChangeInterfaceColors();
    EXPECT_NE(colours->GetColorState(), before);
}

// The latest hold still held shows; releasing all gives the widgets' choice back.
TEST_F(ApplicationServices, ModalCursorsShowWhileHeld) {
    const auto shown = [] {
        CursorSpec cursor;
        TrellisCurrentCursor(&cursor);
        return cursor.cursorID;
    };
    // The cursor before any hold, kept so that the last check can tell it has come back.
    const std::uint32_t chosen = shown();
    // The two cursors share a plug-in and differ in cursorID, so comparing that ID is enough to
    // tell them apart.
    CursorSpec hand, wait;
    hand.plugin = PluginID(0x16401);
    hand.cursorID = 0x1A7;
    wait.plugin = PluginID(0x16401);
    wait.cursorID = 0x1A8;
    const std::int32_t first = AcquireModalCursor(hand);
    const std::int32_t second = AcquireModalCursor(wait);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(shown(), 0x1A8u);
    // Releasing the older hold must not disturb the newer one, which is still held and still
    // showing.
    ReleaseModalCursor(first);
    EXPECT_EQ(shown(), 0x1A8u);
    // A hold released twice and a number that was never handed out both have to leave the
    // remaining hold alone.
    ReleaseModalCursor(first);
    ReleaseModalCursor(-5);
    EXPECT_EQ(shown(), 0x1A8u);
    ReleaseModalCursor(second);
    EXPECT_EQ(shown(), chosen);
}

// The start-up checks on the utilities answer as tests set them, and a new
// host starts holding back only through the session's check.
TEST_F(ApplicationServices, TheStartUpChecksAnswerAsSet) {
    // Each answer of the running host's checks: startup held, session held.
    const auto answers = [] {
        const InterfacePtr<IStartupDialogCheck> startup(
            static_cast<IStartupDialogCheck*>(UtilsBoss::QueryUtils(IStartupDialogCheck::kDefaultIID)));
        // Hides the fixture's session inside this lambda only; the Restart below is called on the
        // host session. The checks are queried anew at each call, so no pointer is kept across
        // that restart.
        const InterfacePtr<ISessionDialogCheck> session(
            static_cast<ISessionDialogCheck*>(UtilsBoss::QueryUtils(ISessionDialogCheck::kDefaultIID)));
        if (!startup || !session) return std::string("missing");
        return std::to_string(startup->IsHeldBack()) + std::to_string(session->IsHeldBack());
    };
    // The first digit is the start-up check and the second the session check, so "01" is the
    // starting state that registration sets.
    EXPECT_EQ(answers(), "01");
    TrellisSetStartupDialogsHeldBack(1);
    TrellisSetSessionDialogsHeldBack(0);
    EXPECT_EQ(answers(), "10");
    // The restart registers the checks again, which undoes the "10" set above.
    EXPECT_EQ(session.Restart(), "");
    EXPECT_EQ(answers(), "01");
}

// The stand-in's animation widget only records what it is asked.
TEST_F(ApplicationServices, TheAnimationWidgetRecordsItsCalls) {
    // The fixture does not clear this list, so the test does so before and after its own calls.
    TrellisClearAnimationCalls();
    const InterfacePtr<IAnimationWidget> widget(
        static_cast<IAnimationWidget*>(CreateObject(ClassID{0x1645E}, IAnimationWidget::kDefaultIID)));
    ASSERT_TRUE(widget);
    widget->LoadMovie(TSString(L"https://start.brivane.example/go/x"), kTrue);
    // A single space is kept as it is: the record "load   0" has three spaces, the text's own
    // between the two separators.
    widget->LoadMovie(TSString(L" "), kFalse);
    // The record writes the plug-in ID in decimal, so 0x1A500 appears as 107776.
    widget->SetFallbackPicture(PluginID{0x1A500}, 1067);
    widget->Play(0);
    widget->Stop();
    EXPECT_EQ(TrellisAnimationCalls(),
              (std::vector<std::wstring>{L"load https://start.brivane.example/go/x 1", L"load   0",
                                         L"fallback 107776 1067", L"play 0", L"stop"}));
    TrellisClearAnimationCalls();
    EXPECT_TRUE(TrellisAnimationCalls().empty());
}

// What the movie player tells the application: the change, and whether what
// it passed is a movie session.
class MoviePlayerEvents final : public IObserver {
public:
    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID protocol, void* passed) override {
        // Changes under other protocols are left out, so the list holds the player's events alone,
        // in the order they came.
        if (protocol != kMoviePlayerProtocol) return;
        const bool session = passed && static_cast<ITSUnknown*>(passed)->QueryInterface(kMovieSessionIID);
        heard.emplace_back(change.Get(), session);
    }
    std::vector<std::pair<std::uint32_t, bool>> heard;
};

TEST_F(ApplicationServices, TheMoviePlayersEventsReachTheApplication) {
    const InterfacePtr<ISubject> application(GetExecutionContextSession(), ISubject::kDefaultIID);
    ASSERT_TRUE(application);
    MoviePlayerEvents events;
    application->AttachObserver(&events, kMoviePlayerProtocol);
    TrellisTellMovieStarting();
    TrellisTellMovieEnded();
    TrellisTellMovieWindowClosed();
    application->DetachObserver(&events, kMoviePlayerProtocol);
    // The closed window arrives as kMovieStarting too, like the first event. What sets it apart is
    // the second value: no movie session came with it.
    EXPECT_EQ(events.heard, (std::vector<std::pair<std::uint32_t, bool>>{{kMovieStarting.Get(), true},
                                                                         {kMovieEnded.Get(), true},
                                                                         {kMovieStarting.Get(), false}}));
}

}  // namespace
