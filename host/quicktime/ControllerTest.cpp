// Movie controllers on a real headless window: posted messages become events
// the controller consumes, the movie plays under them, and a test can make the
// event call fault for real. QuickTime VR reports a VR movie's time.
#include "quicktime/testing/StandIn.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace quicktime;
using quicktime::testing::StandIn;
using quicktime::testing::writeMovie;

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

class Window {
public:
    Window() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuickTimeStandInTestWindow";
        // The class stays registered for the process, so later windows find it already there; the
        // result is not checked because that earlier registration serves them too.
        RegisterClassW(&windowClass);
        handle = CreateWindowExW(0, windowClass.lpszClassName, L"movie", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240,
                                 nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    ~Window() { DestroyWindow(handle); }

    HWND handle = nullptr;
};

// Sets up a movie, a window and a controller the way a player does. The port is shared state:
// attach stores it and detach destroys it, so with several controllers on the window detach must
// be called for the last one only.
class Controllers : public ::testing::Test {
protected:
    // Every movie of a test is written to the same path, so opening a second one relies on the
    // first no longer needing its file.
    Movie movie(const std::string& options) {
        const auto path = folder / L"controlled.mov";
        EXPECT_TRUE(writeMovie(path, options));
        return qt.openFile(path);
    }
    MovieState movieState(Movie movie) const {
        MovieState state;
        EXPECT_TRUE(qt.call<GetMovieStateProc>("QTStandInGetMovieState")(movie, &state));
        return state;
    }
    ControllerState controllerState(MovieController controller) const {
        ControllerState state;
        EXPECT_TRUE(qt.call<GetControllerStateProc>("QTStandInGetControllerState")(controller, &state));
        return state;
    }
    // Posts the message to the window, takes it from the queue as a message loop
    // does, and hands it to the controller; whether the controller consumed it.
    bool post(MovieController controller, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        PostMessageW(window.handle, message, wParam, lParam);
        MSG taken{};
        // The filter names just this one message, so others that Windows has queued for the window
        // are left alone.
        EXPECT_TRUE(PeekMessageW(&taken, window.handle, message, message, PM_REMOVE));
        EventRecord event;
        qt.call<WinEventToMacEventProc>("WinEventToMacEvent")(&taken, &event);
        return qt.call<MCIsPlayerEventProc>("MCIsPlayerEvent")(controller, &event) == 1;
    }
    // The controller over the movie in the window's port, set up as a player sets it up.
    MovieController attach(Movie movie, const Rect& bounds) {
        // The port has to exist first, then become the current one and the movie's target, and
        // only then is the controller made. The scaling flag makes the movie's box equal to the
        // bounds.
        port = qt.call<CreatePortAssociationProc>("CreatePortAssociation")(window.handle, nullptr, 0);
        EXPECT_NE(port, nullptr);
        qt.call<SetGWorldProc>("SetGWorld")(port, nullptr);
        qt.call<SetMovieGWorldProc>("SetMovieGWorld")(movie, port, nullptr);
        MovieController controller =
            qt.call<NewMovieControllerProc>("NewMovieController")(movie, &bounds, kMcScaleMovieToFit);
        EXPECT_NE(controller, nullptr);
        return controller;
    }
    // Undoes attach in reverse: the controller goes first, then the port stops being current, and
    // only then is it destroyed. The movie stays open for the caller to dispose.
    void detach(MovieController controller) {
        qt.call<DisposeMovieControllerProc>("DisposeMovieController")(controller);
        qt.call<SetGWorldProc>("SetGWorld")(nullptr, nullptr);
        qt.call<DestroyPortAssociationProc>("DestroyPortAssociation")(port);
    }

    StandIn qt;
    testing_support::TempDir folder{L"qtcontrollers"};
    Window window;
    GrafPtr port = nullptr;
};

TEST_F(Controllers, AControllerPlaysTheMovieUnderTheWindowsMessages) {
    ASSERT_NE(window.handle, nullptr);
    // Three frames of 60 units each start at times 0, 60 and 120.
    Movie played = movie("--size 4 4 --frame FF0000 --frame 00FF00 --frame 0000FF --frame-duration 60");
    const Rect bounds{10, 20, 110, 170};
    MovieController controller = attach(played, bounds);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(qt.call<GetNativeWindowPortProc>("GetNativeWindowPort")(window.handle), port);
    // Asking again for the same window hands back the port it already has, so the count below
    // stays at 1.
    EXPECT_EQ(qt.call<CreatePortAssociationProc>("CreatePortAssociation")(window.handle, nullptr, 0), port);
    EXPECT_EQ(qt.live(LiveKind::PortAssociations), 1);
    EXPECT_EQ(qt.live(LiveKind::Controllers), 1);
    const Rect box = movieState(played).box;
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 170);  // scaled to fit the controller

    const auto doAction = qt.call<MCDoActionProc>("MCDoAction");
    EXPECT_EQ(qt.call<MCEnableEditingProc>("MCEnableEditing")(controller, false), kNoErr);
    // Starts at -1 so that a getter which wrote nothing would be noticed: every bit would then be
    // set, and the flags could not come out as 0x0C.
    long flags = -1;
    EXPECT_EQ(doAction(controller, kMcActionGetFlags, &flags), kNoErr);
    EXPECT_EQ(
        doAction(controller, kMcActionSetFlags,
                 reinterpret_cast<void*>(flags | kMcFlagSuppressSpeakerButton | kMcFlagsUseWindowPalette)),
        kNoErr);
    // Only whether the pointer is null matters here; it is never followed.
    EXPECT_EQ(doAction(controller, kMcActionSetKeysEnabled, reinterpret_cast<void*>(1)), kNoErr);
    EXPECT_EQ(doAction(controller, 999, nullptr), kBadComponentSelector);
    ControllerState state = controllerState(controller);
    EXPECT_EQ(state.flags, 0x0C);
    EXPECT_TRUE(state.keysEnabled);
    EXPECT_FALSE(state.editingEnabled);

    // Inactive, it lets keys and clicks pass.
    EXPECT_FALSE(post(controller, WM_KEYDOWN, VK_SPACE));
    EXPECT_EQ(qt.call<MCActivateProc>("MCActivate")(controller, port, true), kNoErr);
    // The same key as before, now consumed because the controller was activated in between.
    EXPECT_TRUE(post(controller, WM_KEYDOWN, VK_SPACE));
    EXPECT_TRUE(movieState(played).playing);
    EXPECT_TRUE(post(controller, WM_TIMER));  // idle: the movie moves on
    EXPECT_TRUE(post(controller, WM_TIMER));
    TimeScale scale = 0;
    // Each timer message moved the movie on by one frame, so two of them give 2 times 60, or 120.
    EXPECT_EQ(qt.call<MCGetCurrentTimeProc>("MCGetCurrentTime")(controller, &scale), 120);
    EXPECT_EQ(scale, 600);
    // MAKELPARAM takes x and then y. The bounds begin at x 20 and y 10, so 5, 5 misses them and
    // 50, 50 hits.
    EXPECT_FALSE(post(controller, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)));  // outside the controller
    EXPECT_TRUE(post(controller, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50)));
    EXPECT_FALSE(movieState(played).playing);
    // The controller is active with its keys enabled, so it is the character that makes it refuse
    // this one.
    EXPECT_FALSE(post(controller, WM_KEYDOWN, 'A'));

    // Drawing shows the frame at the movie's time in the window's port.
    EXPECT_EQ(qt.call<MCDrawProc>("MCDraw")(controller, port), kNoErr);
    std::uint32_t pixel = 0;
    const auto readPixel = qt.call<ReadPortPixelProc>("QTStandInReadPortPixel");
    ASSERT_TRUE(readPixel(port, 100, 50, &pixel));
    EXPECT_EQ(pixel, 0xFF0000FF);  // the third frame, at time 120
    EXPECT_TRUE(post(controller, WM_PAINT));
    state = controllerState(controller);
    // One draw came from MCDraw and one from the paint message.
    EXPECT_EQ(state.draws, 2);
    // The space key, two timers, the click inside and the paint make five. Refused events and the
    // direct MCDraw call do not count.
    EXPECT_EQ(state.eventsConsumed, 5);

    doAction(controller, kMcActionSetKeysEnabled, nullptr);
    // Still active, so this shows that disabling the keys is enough on its own to let the space
    // key pass.
    EXPECT_FALSE(post(controller, WM_KEYDOWN, VK_SPACE));
    detach(controller);
    qt.dispose(played);
    EXPECT_EQ(qt.call<GetNativeWindowPortProc>("GetNativeWindowPort")(window.handle), nullptr);
    EXPECT_EQ(qt.live(LiveKind::PortAssociations), 0);
    EXPECT_EQ(qt.live(LiveKind::Controllers), 0);
    EXPECT_EQ(qt.live(LiveKind::Movies), 0);
}

TEST_F(Controllers, WindowsMessagesBecomeToolboxEvents) {
    // Bit 30 of a key-down message tells that the key was already down, which makes it a repeat.
    const LPARAM repeated = LPARAM(1) << 30;
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // What the translation returns: 1 when the message became an event, 0 when it has no
        // counterpart. In the second case the event is still filled in as a null event, which is
        // how timer messages reach a controller as idle time.
        long made;
        std::uint16_t what;
        std::uint32_t eventMessage;
        // A Point names v before h, the reverse of MAKELPARAM, so x 30 and y 7 become 7, 30.
        Point where;
        // For activation, 1 means the window becomes active and 0 that it stops being so.
        std::uint16_t modifiers;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 7), 1, kMouseDown, 0, Point{7, 30}, 0},
        {WM_LBUTTONUP, 0, MAKELPARAM(1, 2), 1, kMouseUp, 0, Point{2, 1}, 0},
        {WM_KEYDOWN, VK_SPACE, 0, 1, kKeyDown, ' ', Point{}, 0},
        {WM_KEYDOWN, 'B', repeated, 1, kAutoKey, 'B', Point{}, 0},
        {WM_KEYUP, 'B', 0, 1, kKeyUp, 'B', Point{}, 0},
        {WM_ACTIVATE, WA_ACTIVE, 0, 1, kActivateEvt, 0, Point{}, 1},
        {WM_ACTIVATE, WA_INACTIVE, 0, 1, kActivateEvt, 0, Point{}, 0},
        {WM_MOUSEMOVE, 0, MAKELPARAM(3, 3), 0, kNullEvent, 0, Point{}, 0},
        {WM_TIMER, 1, 0, 0, kNullEvent, 0, Point{}, 0},
    };
    const auto translate = qt.call<WinEventToMacEventProc>("WinEventToMacEvent");
    for (const auto& c : cases) {
        // The time 1234 must arrive in the event for every message, including those that translate
        // to nothing.
        MSG message{window.handle, c.message, c.wParam, c.lParam, 1234, POINT{}};
        EventRecord event;
        // A value none of the cases expects, so a null event has to be written and cannot be left
        // over.
        event.what = 99;
        EXPECT_EQ(translate(&message, &event), c.made) << c.message;
        EXPECT_EQ(event.what, c.what) << c.message;
        EXPECT_EQ(event.message, c.eventMessage) << c.message;
        EXPECT_EQ(event.where.v, c.where.v) << c.message;
        EXPECT_EQ(event.where.h, c.where.h) << c.message;
        EXPECT_EQ(event.modifiers, c.modifiers) << c.message;
        EXPECT_EQ(event.when, 1234u) << c.message;
    }
    EXPECT_EQ(translate(nullptr, nullptr), 0);
}

// Leaves the faulting call for the test again, the way a structured-exception
// frame would: the vectored handler resumes the thread in a function that
// jumps back to where the test armed it.
struct FaultEscape {
    // The builtin setjmp needs room for five words.
    void* buffer[5] = {};
    // Set only while the watched call runs, so the handler leaves all other exceptions alone.
    bool armed = false;
    DWORD code = 0;
};
// Global because the handler is given nothing but the exception, and leaveFault takes no
// arguments.
FaultEscape escape;

// Runs on the faulting thread once the handler has returned. The builtin longjmp must be in a
// different function from its setjmp and accepts only 1 as its value.
[[noreturn]] void leaveFault() { __builtin_longjmp(escape.buffer, 1); }

LONG CALLBACK onFault(EXCEPTION_POINTERS* info) {
    if (!escape.armed) return EXCEPTION_CONTINUE_SEARCH;
    // Disarmed before the thread resumes, so a second fault on the way out is not caught here and
    // sent round again.
    escape.armed = false;
    escape.code = info->ExceptionRecord->ExceptionCode;
    // Points the thread's saved instruction pointer at leaveFault; continuing execution then goes
    // there instead of repeating the faulting write. Eip exists only in the 32-bit context, so
    // this builds for that processor alone.
    info->ContextRecord->Eip = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(&leaveFault));
    return EXCEPTION_CONTINUE_EXECUTION;
}

// The exception code a call ends in, or 0 when it returns.
template <typename Call>
DWORD faultCodeOf(Call call) {
    // The 1 puts this handler ahead of the others already registered, so it sees the fault first.
    PVOID handler = AddVectoredExceptionHandler(1, onFault);
    escape.code = 0;
    escape.armed = true;
    // Gives 0 when the jump point is set, and so makes the call; after a fault it comes back here
    // with 1 and skips it. The jump runs no destructors, so the call must not own anything that
    // needs cleaning up.
    if (__builtin_setjmp(escape.buffer) == 0) {
        call();
        escape.armed = false;
    }
    // Reached both after a normal return and after a fault, so no handler is left behind for the
    // next use.
    RemoveVectoredExceptionHandler(handler);
    return escape.code;
}

// Volatile, so the address is read at run time and the write through it is really made.
volatile std::uintptr_t strayAddress = 0x10;

TEST_F(Controllers, PlayerEventsCanRaiseARealAccessViolation) {
    Movie played = movie("--size 4 4 --frame FF0000");
    MovieController controller = attach(played, Rect{0, 0, 4, 4});
    qt.call<FaultPlayerEventsProc>("QTStandInFaultPlayerEvents")(true);
    const EventRecord event;
    // A user-mode emulator of the 32-bit processor reports a stray write under
    // a code of its own (an illegal instruction), so the player's fault is
    // compared with what a stray write of the test's own raises here.
    const DWORD strayWrite = faultCodeOf([] { *reinterpret_cast<volatile int*>(strayAddress) = 0; });
    // Shows that the escape itself works before its result is used as the measure.
    ASSERT_NE(strayWrite, 0u);
    const DWORD fault = faultCodeOf([&] { qt.call<MCIsPlayerEventProc>("MCIsPlayerEvent")(controller, &event); });
    EXPECT_NE(fault, 0u) << "MCIsPlayerEvent returned";
    EXPECT_EQ(fault, strayWrite);

    qt.call<FaultPlayerEventsProc>("QTStandInFaultPlayerEvents")(false);
    // The same controller and event work again after the fault, with the event consumed.
    EXPECT_EQ(qt.call<MCIsPlayerEventProc>("MCIsPlayerEvent")(controller, &event), 1);
    detach(controller);
    qt.dispose(played);
}

TEST_F(Controllers, AVRMoviesTimeComesWholeFromTheVRModule) {
    // At 40000 units a frame, the third frame starts at 80000, more than a 16-bit number can hold.
    Movie panorama =
        movie("--size 2 2 --frame FF0000 --frame 00FF00 --frame 0000FF --frame-duration 40000 --vr");
    Movie flat = movie("--size 2 2 --frame FF0000");
    MovieController controller = attach(panorama, Rect{0, 0, 2, 2});
    // Both controllers share the window and therefore its port, which matters for the order of
    // disposal at the end.
    MovieController flatController = attach(flat, Rect{0, 0, 2, 2});
    qt.call<StartMovieProc>("StartMovie")(panorama);
    // Each task call moves the panorama on one frame, first to 40000 and then to 80000.
    qt.call<MoviesTaskProc>("MoviesTask")(panorama, 0);
    qt.call<MoviesTaskProc>("MoviesTask")(panorama, 0);
    // The controller refuses to give a time for a VR movie, so the caller has to ask the VR module
    // below.
    EXPECT_EQ(qt.call<MCGetCurrentTimeProc>("MCGetCurrentTime")(controller, nullptr), kBadComponentSelector);

    HMODULE vr = LoadLibraryW(kVRModule);
    ASSERT_NE(vr, nullptr);
    // The VR calls are looked up by name in a module of their own, so the pointers are good only
    // until FreeLibrary.
    const auto getTrack = reinterpret_cast<QTVRGetQTVRTrackProc>(GetProcAddress(vr, "QTVRGetQTVRTrack"));
    const auto getInstance =
        reinterpret_cast<QTVRGetQTVRInstanceProc>(GetProcAddress(vr, "QTVRGetQTVRInstance"));
    const auto getTime =
        reinterpret_cast<QTVRGetViewCurrentTimeProc>(GetProcAddress(vr, "QTVRGetViewCurrentTime"));
    ASSERT_TRUE(getTrack && getInstance && getTime);
    Track track = getTrack(panorama, 1);
    ASSERT_NE(track, nullptr);
    QTVRInstance instance = nullptr;
    ASSERT_EQ(getInstance(&instance, track, controller), kNoErr);
    EXPECT_EQ(getTime(instance), 80000);  // beyond 16 bits

    // Tracks are counted from 1. The flat movie has no VR track, and the panorama has just the
    // one.
    EXPECT_EQ(getTrack(flat, 1), nullptr);
    EXPECT_EQ(getTrack(panorama, 2), nullptr);
    // The track and the controller must belong to the same movie. The refusal also sets the
    // instance to null, overwriting the good one from before.
    EXPECT_EQ(getInstance(&instance, track, flatController), kParamErr);
    EXPECT_EQ(instance, nullptr);
    const auto fail = qt.call<FailCallProc>("QTStandInFailCall");
    ASSERT_TRUE(fail("QTVRGetQTVRInstance", -2000));
    EXPECT_EQ(getInstance(&instance, track, controller), -2000);
    // The VR call's error is returned and also left for GetMoviesError, so the two modules share
    // that state.
    EXPECT_EQ(qt.call<GetMoviesErrorProc>("GetMoviesError")(), -2000);
    FreeLibrary(vr);

    // Disposed of directly, because detach would also destroy the port while the panorama's
    // controller still uses it.
    qt.call<DisposeMovieControllerProc>("DisposeMovieController")(flatController);
    detach(controller);
    qt.dispose(flat);
    qt.dispose(panorama);
    EXPECT_EQ(qt.live(LiveKind::Controllers), 0);
}

}  // namespace
