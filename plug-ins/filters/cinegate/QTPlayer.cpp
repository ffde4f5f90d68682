#include "QTPlayer.h"

#include "CinegateCodes.h"
#include "MapQuickTimeError.h"
#include "QTMovie.h"
#include "QuickTimeAccess.h"
#include "StructuredExceptionGuard.h"

namespace cinegate {
namespace {

// NewMovieController's flags and the controller flags the player adds.
constexpr long kControllerFlags = quicktime::kMcScaleMovieToFit;
constexpr long kAddedControllerFlags =
    quicktime::kMcFlagSuppressSpeakerButton | quicktime::kMcFlagsUseWindowPalette;
// The first track of a VR movie.
constexpr long kFirstVRTrack = 1;

// One event handed to QuickTime inside the guard; nothing here needs a destructor.
struct EventCall {
    quicktime::MovieController controller;
    MSG message;
    std::int32_t result;
};

void handOver(void* context) {
    auto* call = static_cast<EventCall*>(context);
    const QuickTimeGlue& qt = quickTime();
    quicktime::EventRecord event{};
    qt.WinEventToMacEvent(&call->message, &event);
    qt.MCIsPlayerEvent(call->controller, &event);
    call->result = qt.GetMoviesError();
}

}  // namespace

std::int32_t CQTPlayer::Attach(IQTMovie* movie, HWND window, const quicktime::Rect&) {
    if (!movie || !window) return kSuccess;
    movie_ = movie;
    qtMovie_ = dynamic_cast<QTMovie*>(movie);
    window_ = window;
    attached_ = active_ = true;
    movie_->Unmute();
    return kSuccess;
}

WQTPlayer::~WQTPlayer() { Detach(); }

bool WQTPlayer::usable() const { return quickTimeOn() && attached_; }

quicktime::CGrafPtr WQTPlayer::windowPort() const { return quickTime().GetNativeWindowPort(window_); }

std::int32_t WQTPlayer::Attach(IQTMovie* movie, HWND window, const quicktime::Rect& bounds) {
    if (!quickTimeOn()) return kQuickTimeOff;
    if (attached_) return kSuccess;
    CQTPlayer::Attach(movie, window, bounds);
    // Without a movie of ours or a window there is nothing to play in.
    if (!attached_ || !qtMovie_) return quicktime::kParamErr;
    const QuickTimeGlue& qt = quickTime();
    associatedPort_ = qt.CreatePortAssociation(window_, nullptr, 0);
    const quicktime::CGrafPtr port = windowPort();
    qt.SetGWorld(port, nullptr);
    qt.SetMovieGWorld(qtMovie_->movie(), port, nullptr);

    controller_ = qt.NewMovieController(qtMovie_->movie(), &bounds, kControllerFlags);
    if (!controller_) {
        const std::int32_t error = qt.GetMoviesError();
        return error != kSuccess ? error : quicktime::kParamErr;
    }
    qt.MCEnableEditing(controller_, false);
    long flags = 0;
    qt.MCDoAction(controller_, quicktime::kMcActionGetFlags, &flags);
    qt.MCDoAction(controller_, quicktime::kMcActionSetFlags,
                  reinterpret_cast<void*>(flags | kAddedControllerFlags));
    qt.MCDoAction(controller_, quicktime::kMcActionSetKeysEnabled, reinterpret_cast<void*>(1));
    return kSuccess;
}

std::int32_t WQTPlayer::Detach() {
    if (!attached_) return kSuccess;
    // Runs even with QuickTime off, so the controller and the port are not left behind.
    const QuickTimeGlue& qt = quickTime();
    movie_->Mute();
    if (qtMovie_) qt.StopMovie(qtMovie_->movie());
    if (controller_) qt.DisposeMovieController(controller_);
    controller_ = nullptr;
    attached_ = active_ = false;
    if (associatedPort_) qt.DestroyPortAssociation(associatedPort_);
    associatedPort_ = nullptr;
    return kSuccess;
}

std::int32_t WQTPlayer::Start() {
    if (!usable() || active_) return kSuccess;
    const QuickTimeGlue& qt = quickTime();
    qt.MCActivate(controller_, windowPort(), true);
    movie_->Unmute();
    qt.StartMovie(qtMovie_->movie());
    active_ = true;
    return kSuccess;
}

std::int32_t WQTPlayer::Stop() {
    if (!usable() || !active_) return kSuccess;
    const QuickTimeGlue& qt = quickTime();
    movie_->Mute();
    qt.StopMovie(qtMovie_->movie());
    qt.MCActivate(controller_, windowPort(), false);
    active_ = false;
    return kSuccess;
}

std::int32_t WQTPlayer::Draw() {
    if (!usable()) return kSuccess;
    const QuickTimeGlue& qt = quickTime();
    qt.MCDraw(controller_, windowPort());
    return qt.GetMoviesError();
}

std::int32_t WQTPlayer::HandleEvent(HWND, UINT message, WPARAM wParam, LPARAM lParam, DWORD, LONG, LONG) {
    if (!quickTimeOn()) return kQuickTimeOff;
    if (!attached_ || !active_ || !windowPort()) return kSuccess;
    // The event is the player's: its window, no time and no point.
    EventCall call{controller_, MSG{window_, message, wParam, lParam, 0, POINT{0, 0}}, kSuccess};
    if (runGuarded(&handOver, &call)) return call.result;
    turnQuickTimeOffForGood();
    return kExceptionInEventHandling;
}

std::int32_t WQTPlayer::GetCurrentTime() {
    if (!usable()) return 0;
    quicktime::TimeScale scale = 0;
    std::int32_t time = quickTime().MCGetCurrentTime(controller_, &scale);
    if (time == quicktime::kBadComponentSelector) time = virtualRealityTime();
    return time < 0 ? 0 : time;
}

std::int32_t WQTPlayer::virtualRealityTime() {
    // The VR module is loaded for this one reading and let go again.
    const QuickTimeVRGlue vr;
    if (!vr.available() || !qtMovie_) return 0;
    quicktime::Track track = vr.QTVRGetQTVRTrack(qtMovie_->movie(), kFirstVRTrack);
    quicktime::QTVRInstance instance = nullptr;
    if (vr.QTVRGetQTVRInstance(&instance, track, controller_) != kSuccess || !instance) return 0;
    // The whole time: its low 16 bits alone would wrap after 65,535.
    return vr.QTVRGetViewCurrentTime(instance);
}

}  // namespace cinegate
