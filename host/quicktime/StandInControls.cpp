// The controls and counts tests read and set, and what the VR module asks.
#include "quicktime/inspect/StandInControls.h"

#include "CallFailures.h"
#include "Export.h"
#include "GrafPorts.h"
#include "HandleStore.h"
#include "MovieSources.h"
#include "Movies.h"

#include <string>

using namespace quicktime;

QT_EXPORT void QTStandInSetMajorVersion(int major) { toolbox().majorVersion = major; }

// The null test comes first, so setFailure is not handed a null name; the answer is then false.
QT_EXPORT bool QTStandInFailCall(const char* call, OSErr error) { return call && setFailure(call, error); }

QT_EXPORT bool QTStandInFailCallAfter(const char* call, OSErr error, int passes) {
    return call && setFailure(call, error, passes);
}

// A null name counts as zero calls.
QT_EXPORT int QTStandInCallCount(const char* call) { return call ? callCount(call) : 0; }

QT_EXPORT void QTStandInReset() {
    clearFailures();
    clearURLs();
    // A fresh MovieToolbox puts back all its defaults at once: no starts, not entered, version 7,
    // no last error, and -1 for the last new-movie flags. Failures and URLs are not part of that
    // record, so they are cleared by their own calls.
    toolbox() = MovieToolbox{};
}

QT_EXPORT int QTStandInStartCount() { return toolbox().starts; }

QT_EXPORT bool QTStandInMoviesEntered() { return toolbox().entered; }

QT_EXPORT void QTStandInSetURL(const char* url, const wchar_t* path, OSErr error) {
    // A null URL is ignored, while the path and error are passed on as given.
    if (url) setURL(url, path, error);
}

QT_EXPORT void QTStandInFaultPlayerEvents(bool fault) { toolbox().faultPlayerEvents = fault; }

QT_EXPORT void QTStandInSetOpenControlWord(unsigned word) { toolbox().openControlWord = word; }

QT_EXPORT int QTStandInLiveCount(LiveKind kind) {
    switch (kind) {
    case LiveKind::Movies:
        return liveMovies();
    case LiveKind::Handles:
        return liveHandles();
    case LiveKind::OffscreenWorlds:
        return liveOffscreens();
    case LiveKind::Controllers:
        return liveControllers();
    case LiveKind::PortAssociations:
        return livePortAssociations();
    case LiveKind::MovieFiles:
        return liveMovieFiles();
    }
    // Reached only for a value that matches none of the cases; -1 cannot be confused with a count
    // of zero.
    return -1;
}

QT_EXPORT int QTStandInLastNewMovieFlags() { return toolbox().lastNewMovieFlags; }

QT_EXPORT bool QTStandInGetMovieState(Movie movie, MovieState* state) {
    // The movie is checked before it is read. On false the state is left unwritten, so callers
    // must test the result before using it. The values that follow are positional and have to keep
    // the order of MovieState's fields.
    if (!isMovie(movie) || !state) return false;
    *state = MovieState{movie->time,
                        movie->contents.duration(),
                        movie->contents.timeScale,
                        movie->playing,
                        movie->volume,
                        movie->port,
                        movie->box};
    return true;
}

QT_EXPORT bool QTStandInGetControllerState(MovieController controller, ControllerState* state) {
    // Follows the same rule as QTStandInGetMovieState: nothing is written unless the controller is
    // known and the state is not null.
    if (!isController(controller) || !state) return false;
    *state = ControllerState{controller->flags,  controller->keysEnabled,  controller->editingEnabled,
                             controller->active, controller->activeWindow, controller->eventsConsumed,
                             controller->draws};
    return true;
}

QT_EXPORT bool QTStandInReadPortPixel(CGrafPtr port, int h, int v, std::uint32_t* argb) {
    // The order matters: isPort has to accept the port, and argb has to be non-null, before either
    // is dereferenced.
    return isPort(port) && argb && readPixel(*port, h, v, *argb);
}

QT_EXPORT OSErr QTStandInTakeFailure(const char* call) {
    const OSErr error = failureOf(call);
    // Only a real error is recorded. When the call is set to behave, the error already kept for
    // GetMoviesError survives.
    if (error) moviesResult(error);
    return error;
}

QT_EXPORT bool QTStandInVRMovieTime(Movie movie, TimeValue* time) {
    // A live movie without the kVirtualReality flag is turned down as well, and the time is then
    // left unwritten. On the successful path time must not be null.
    if (!isMovie(movie) || !(movie->contents.flags & kVirtualReality)) return false;
    *time = movie->time;
    return true;
}

QT_EXPORT bool QTStandInControls(MovieController controller, Movie movie) {
    return isController(controller) && controller->movie == movie;
}
