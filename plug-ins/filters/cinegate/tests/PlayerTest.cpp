// Players in headless windows, frames captured from them, and QuickTime
// faulting inside event handling.
#include "CinegateFixture.h"

namespace {

using namespace cinegate_tests;

constexpr ErrorCode kOk{0};
constexpr ErrorCode kRefusal{1};
constexpr ErrorCode kFileError = hostCode(cinegate::kUnspecifiedQuickTimeError);
constexpr ErrorCode kCannotCapture = hostCode(cinegate::kMovieCannotCapture);

class Player : public CinegateTest {
protected:
    // Runs before each test of this fixture. A failed ASSERT here makes gtest skip the test body,
    // so the tests can count on a started QuickTime, an open movie and no player yet.
    void SetUp() override {
        ASSERT_EQ(start(), kOk);
        ASSERT_EQ(open(threeFrameMovie()), kOk);
    }
    // Hands one window message to the provider, as the host's message loop would. The MSG is a
    // local, so its address is good just for the length of the call.
    ErrorCode event(UINT message, WPARAM wParam = 0) {
        const MSG taken = window_.take(message, wParam);
        return provider_->HandlePlayerEvent(&taken);
    }
    PlayerWindow window_;
};

TEST_F(Player, TheCapturedFrameIsTheOneThePlayerReachedNotThePoster) {
    ASSERT_EQ(provider_->CreatePlayer(window_.handle(), 64, 48, 0, 0), kOk);
    EXPECT_TRUE(provider_->HasPlayer());
    EXPECT_EQ(live(quicktime::LiveKind::Controllers), 1);
    EXPECT_EQ(live(quicktime::LiveKind::PortAssociations), 1);
    // The time reads 0 before a capture too, so HasCapturedFrame is what tells "nothing captured"
    // from a capture at time 0.
    EXPECT_EQ(provider_->GetCaptureTime(), 0);
    EXPECT_FALSE(provider_->HasCapturedFrame());

    // Attaching leaves the player active; a stop and a start play it.
    EXPECT_EQ(provider_->StopPlayer(), kOk);
    EXPECT_EQ(provider_->StartPlayer(), kOk);
    // These two timer messages are what moves the movie on. Without them the check below for a
    // time above 0 would have nothing to rest on.
    for (int idle = 0; idle < 2; ++idle) EXPECT_EQ(event(WM_TIMER), kOk);
    EXPECT_EQ(provider_->StopPlayer(), kOk);
    EXPECT_EQ(provider_->DrawPlayer(), kOk);

    ASSERT_EQ(provider_->CaptureFrame(), kOk);
    EXPECT_EQ(provider_->GetAndClearLastError(), kOk);
    EXPECT_TRUE(provider_->HasCapturedFrame());
    // Read before the streams are asked for; the time picks which frame's colours the captured
    // JPEG must show.
    const std::int32_t time = provider_->GetCaptureTime();
    ASSERT_GT(time, 0);
    const Quadrants* reached[] = {&kPosterColours, &kSecondColours, &kThirdColours};
    ITSStream* frame = provider_->GetFramePosterStream();
    ASSERT_NE(frame, nullptr);
    // Each frame lasts 60 units, so time / 60 is its index: 59 gives 0, 60 gives 1, 120 gives 2.
    // The min keeps a time at or past the end, such as 180 / 60 = 3, on the third frame.
    expectJpeg(fileOf(frame), 64, 48, *reached[std::min(time / 60, 2)]);
    ITSStream* poster = provider_->GetDefaultPosterStream();
    ASSERT_NE(poster, nullptr);
    // The default poster must still show the first frame, although the player has moved on and a
    // capture was written in between.
    expectJpeg(fileOf(poster), 64, 48, kPosterColours);

    EXPECT_EQ(provider_->DestroyPlayer(), kOk);
    EXPECT_FALSE(provider_->HasPlayer());
    EXPECT_EQ(live(quicktime::LiveKind::Controllers), 0);
    EXPECT_EQ(live(quicktime::LiveKind::PortAssociations), 0);
}

TEST_F(Player, WithoutAPlayerCaptureAndEventsAreRefused) {
    EXPECT_EQ(provider_->CaptureFrame(), kRefusal);
    EXPECT_EQ(provider_->GetAndClearLastError(), kRefusal);
    EXPECT_EQ(provider_->GetFramePosterStream(), nullptr);
    EXPECT_FALSE(provider_->HasCapturedFrame());
    // A message is refused for want of a player, and so is the null message below, which must not
    // be read.
    EXPECT_EQ(event(WM_TIMER), kRefusal);
    EXPECT_EQ(provider_->HandlePlayerEvent(nullptr), kRefusal);
    // Player operations without a player answer the last error as it stood.
    provider_->CaptureFrame();
    // The capture above left kRefusal as the last error. DrawPlayer answers it and clears it, so
    // StartPlayer, called next, finds nothing left and answers kOk.
    EXPECT_EQ(provider_->DrawPlayer(), kRefusal);
    EXPECT_EQ(provider_->StartPlayer(), kOk);
}

TEST_F(Player, AFailedCaptureIsReportedAndLeavesNoFramePoster) {
    ASSERT_EQ(provider_->CreatePlayer(window_.handle(), 64, 48, 0, 0), kOk);
    const auto fail = qt_.call<quicktime::FailCallProc>("QTStandInFailCall");
    // Both rows raise the same QuickTime error at different steps. Failing to make the drawing
    // world is mapped from the error to the general code, while failing to lock its pixels has a
    // code of its own, so the step decides and not just the OSErr.
    const struct {
        const char* call;
        quicktime::OSErr error;
        ErrorCode code;
    } cases[] = {{"NewGWorld", quicktime::kMemFullErr, kFileError},
                 {"LockPixels", quicktime::kMemFullErr, hostCode(cinegate::kMovieNoPixels)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(fail(c.call, c.error));
        EXPECT_EQ(provider_->CaptureFrame(), c.code);
        // Reading the error also clears it, so the next round cannot pass on a code left over from
        // this one.
        EXPECT_EQ(provider_->GetAndClearLastError(), c.code);
        EXPECT_EQ(provider_->GetFramePosterStream(), nullptr);
        // Lift the failure before the next round; otherwise NewGWorld would still fail and the
        // LockPixels case would not reach its own step.
        fail(c.call, quicktime::kNoErr);
    }
    // The same player captures once the failures are lifted: a failed capture must leave it
    // usable.
    EXPECT_EQ(provider_->CaptureFrame(), kOk);
    EXPECT_NE(provider_->GetFramePosterStream(), nullptr);
}

TEST_F(Player, CreatePlayerRefusesWithoutWindowOrMovieAndASecondPlayer) {
    EXPECT_EQ(provider_->CreatePlayer(nullptr, 64, 48, 0, 0), kRefusal);
    EXPECT_EQ(provider_->GetAndClearLastError(), kRefusal);
    ASSERT_EQ(provider_->CreatePlayer(window_.handle(), 64, 48, 10, 20), kOk);
    EXPECT_EQ(provider_->CreatePlayer(window_.handle(), 64, 48, 0, 0), kRefusal);
    // Still one controller: the refused second call made none and left the first player in place.
    EXPECT_EQ(live(quicktime::LiveKind::Controllers), 1);

    // Closing the movie takes its player with it.
    EXPECT_EQ(provider_->CloseMovie(), kOk);
    EXPECT_FALSE(provider_->HasPlayer());
    EXPECT_EQ(live(quicktime::LiveKind::Controllers), 0);
    // The window is good here, so this refusal comes from the missing movie.
    EXPECT_EQ(provider_->CreatePlayer(window_.handle(), 64, 48, 0, 0), kRefusal);

    // A controller that cannot be made: the player is detached and deleted.
    ASSERT_EQ(open(threeFrameMovie(L"again.mov")), kOk);
    qt_.call<quicktime::FailCallProc>("QTStandInFailCall")("NewMovieController", quicktime::kMemFullErr);
    EXPECT_EQ(provider_->CreatePlayer(window_.handle(), 64, 48, 0, 0), kFileError);
    EXPECT_FALSE(provider_->HasPlayer());
    // A creation that fails at the controller must also give back the window's port association,
    // or the window would stay tied to a player that no longer exists.
    EXPECT_EQ(live(quicktime::LiveKind::PortAssociations), 0);
}

// Has no SetUp of its own because the failure must be set after QuickTime starts and before the
// movie opens. The Player fixture would have opened the movie too early.
class MovieWithoutCapture : public CinegateTest {};

TEST_F(MovieWithoutCapture, CreatePlayerAnswersCannotCapture) {
    ASSERT_EQ(start(), kOk);
    // The first poster probe draws; the second, which decides frame capture, cannot.
    qt_.call<quicktime::FailCallAfterProc>("QTStandInFailCallAfter")("NewGWorld", quicktime::kMemFullErr, 1);
    ASSERT_EQ(open(threeFrameMovie()), kOk);
    // Lift the failure before the player is asked for. The kCannotCapture below then comes from
    // what the provider found out while opening, not from a drawing world failing again.
    qt_.call<quicktime::FailCallProc>("QTStandInFailCall")("NewGWorld", 0);
    EXPECT_TRUE(provider_->HasDefaultPoster());
    EXPECT_FALSE(provider_->CanCaptureFrame());
    PlayerWindow window;
    EXPECT_EQ(provider_->CreatePlayer(window.handle(), 64, 48, 0, 0), kCannotCapture);
    EXPECT_EQ(provider_->GetAndClearLastError(), kCannotCapture);
    EXPECT_FALSE(provider_->HasPlayer());
    // With no player the capture answers the plain refusal, not kCannotCapture.
    EXPECT_EQ(provider_->CaptureFrame(), kRefusal);
}

class QuickTimeFault : public CinegateTest {};

TEST_F(QuickTimeFault, AnExceptionInEventHandlingTurnsQuickTimeOffForGood) {
    ASSERT_EQ(start(), kOk);
    const auto path = threeFrameMovie();
    ASSERT_EQ(open(path), kOk);
    PlayerWindow window;
    ASSERT_EQ(provider_->CreatePlayer(window.handle(), 64, 48, 0, 0), kOk);
    // Armed once the player exists, so that starting, opening and creating run normally and the
    // exception strikes inside HandlePlayerEvent.
    qt_.call<quicktime::FaultPlayerEventsProc>("QTStandInFaultPlayerEvents")(true);
    const MSG taken = window.take(WM_TIMER);
    EXPECT_EQ(provider_->HandlePlayerEvent(&taken), hostCode(cinegate::kQuickTimeFatalError));
    EXPECT_EQ(provider_->GetAndClearLastError(), hostCode(cinegate::kQuickTimeFatalError));
    // Switched off before the next message. The kQuickTimeDisabled that follows must come from the
    // state the provider keeps, not from a second exception.
    qt_.call<quicktime::FaultPlayerEventsProc>("QTStandInFaultPlayerEvents")(false);

    EXPECT_EQ(provider_->HandlePlayerEvent(&taken), hostCode(cinegate::kQuickTimeDisabled));
    // Closing still answers kOk, so the host can let go of the movie, and its player with it,
    // after QuickTime is turned off.
    EXPECT_EQ(provider_->CloseMovie(), kOk);
    // Tried twice, because reporting the code once must not clear the disabled state.
    for (int again = 0; again < 2; ++again) EXPECT_EQ(open(path), hostCode(cinegate::kQuickTimeDisabled));
    EXPECT_EQ(provider_->StartQuickTime(), hostCode(cinegate::kQuickTimeDisabled));
    EXPECT_EQ(provider_->GetStartStatus(), hostCode(cinegate::kQuickTimeDisabled));
    // Another provider of the process finds QuickTime off as well.
    auto other = harness::CreateMediaAccessProvider();
    EXPECT_EQ(other->OpenMovie(fileLocation(path), 0), hostCode(cinegate::kQuickTimeDisabled));
    other.reset();
    expectNothingLive();
}

}  // namespace

namespace {

class VirtualRealityPlayer : public CinegateTest {};

TEST_F(VirtualRealityPlayer, ACaptureTakesTheVRTimeWhole) {
    ASSERT_EQ(start(), kOk);
    // Each frame lasts 40000 units so that two timer messages carry the time beyond what 16 bits
    // can hold.
    const auto path = writeMovie(L"panorama.mov", "--size 8 8" + frameOption(kPosterColours) +
                                                      frameOption(kSecondColours) + frameOption(kThirdColours) +
                                                      " --frame-duration 40000 --vr");
    ASSERT_EQ(open(path), kOk);
    PlayerWindow window;
    ASSERT_EQ(provider_->CreatePlayer(window.handle(), 8, 8, 0, 0), kOk);
    provider_->StopPlayer();
    provider_->StartPlayer();
    for (int idle = 0; idle < 2; ++idle) {
        const MSG taken = window.take(WM_TIMER);
        EXPECT_EQ(provider_->HandlePlayerEvent(&taken), kOk);
    }
    provider_->StopPlayer();
    ASSERT_EQ(provider_->CaptureFrame(), kOk);
    // Two steps of 40000. Cut to 16 bits the time would read 80000 - 65536 = 14464.
    EXPECT_EQ(provider_->GetCaptureTime(), 80000);  // past 16 bits

    // Without a VR instance the time is 0, not a stale or negative one.
    qt_.call<quicktime::FailCallProc>("QTStandInFailCall")("QTVRGetQTVRInstance",
                                                           quicktime::kCouldNotResolveDataRef);
    // The player has not moved and the last capture stored 80000, so the 0 below shows that this
    // capture replaced the stored time.
    ASSERT_EQ(provider_->CaptureFrame(), kOk);
    EXPECT_EQ(provider_->GetCaptureTime(), 0);
}

}  // namespace
