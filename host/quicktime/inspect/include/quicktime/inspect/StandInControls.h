#pragma once

// What tests set and read of the QuickTime stand-in: exports of the client
// module beside its calls, resolved by name like them. Tests, the stand-in and
// the host program only; the plug-in never includes this.
#include "quicktime/QuickTimeClient.h"

namespace quicktime {

// The major version Gestalt answers for kGestaltQuickTime (5, 6 or 7; 7 at load).
using SetMajorVersionProc = void (*)(int major);
// Makes the named call answer the error from now on (kNoErr: behave again);
// false for a name the stand-in does not serve. A call without a result
// leaves the error for GetMoviesError; one that releases an object still
// releases it, so an injected failure never leaks.
using FailCallProc = bool (*)(const char* call, OSErr error);
// The same, after the call has behaved `passes` more times.
using FailCallAfterProc = bool (*)(const char* call, OSErr error, int passes);
// How often the named call was made since the last reset.
using CallCountProc = int (*)(const char* call);
// Every failure, count, URL, fault and control word cleared, QuickTime terminated and
// the version back to 7. Live objects stay as they are, and counted.
using ResetStandInProc = void (*)();
// How often InitializeQTML has run without its TerminateQTML, and whether
// EnterMovies is in effect.
using StartCountProc = int (*)();
using MoviesEnteredProc = bool (*)();

// NewMovieFromDataRef resolves a URL through this table only: to a movie file
// (a UTF-16 path), or, with a null path, to the error given. A null path and
// kNoErr remove the entry. Nothing reaches the network.
using SetURLProc = void (*)(const char* url, const wchar_t* path, OSErr error);

// From now on MCIsPlayerEvent writes to an unmapped address and raises an
// access violation (true), or behaves (false).
using FaultPlayerEventsProc = void (*)(bool fault);
// A successful NewMovieFromFile or NewMovieFromDataRef leaves this x87
// control word behind (as _controlfp takes it, mask 0xFFFFF); 0 touches nothing.
using SetOpenControlWordProc = void (*)(unsigned word);

enum class LiveKind : int {
    Movies = 0,
    Handles = 1,  // NewHandle's, pictures and regions
    OffscreenWorlds = 2,
    Controllers = 3,
    PortAssociations = 4,
    MovieFiles = 5,  // opened by OpenMovieFile and not closed
};
using LiveCountProc = int (*)(LiveKind kind);

// The flags the last NewMovieFromFile or NewMovieFromDataRef was given; -1 before any.
using LastNewMovieFlagsProc = int (*)();

// A movie as the toolbox holds it.
struct MovieState {
    TimeValue time = 0;
    TimeValue duration = 0;
    TimeScale timeScale = 0;
    bool playing = false;
    std::int16_t volume = 0;
    CGrafPtr port = nullptr;
    Rect box;
};
// False for a movie the stand-in does not hold.
using GetMovieStateProc = bool (*)(Movie movie, MovieState* state);

struct ControllerState {
    long flags = 0;
    bool keysEnabled = false;
    bool editingEnabled = false;
    bool active = false;
    WindowPtr activeWindow = nullptr;
    int eventsConsumed = 0;
    int draws = 0;
};
using GetControllerStateProc = bool (*)(MovieController controller, ControllerState* state);

// The 32-bit pixel (0xAARRGGBB) at a point of a port's pixels (an offscreen or
// a window's port); false outside them.
using ReadPortPixelProc = bool (*)(CGrafPtr port, int h, int v, std::uint32_t* argb);

}  // namespace quicktime
