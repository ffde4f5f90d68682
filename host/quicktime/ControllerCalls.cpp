// Movie controllers: made over a movie, driven by the events of their window.
#include "CallFailures.h"
#include "Export.h"
#include "GrafPorts.h"
#include "Movies.h"

using namespace quicktime;

namespace {

constexpr std::uint32_t kSpace = ' ';
constexpr std::uint16_t kActiveFlag = 1;

// Never mapped, and read through a volatile so the compiler cannot see the fault coming.
volatile std::uintptr_t unmappedAddress = 0x10;

// The controller when the call may go on; otherwise the answer it gives in *result.
ComponentInstanceRecord* controllerFor(const char* call, MovieController controller,
                                       ComponentResult* result) {
    // Asking here also counts the call, so an entry point must come through once only. An armed
    // error wins over the controller check, and is answered even for a bad controller.
    if (const OSErr error = failureOf(call)) {
        *result = moviesResult(error);
        return nullptr;
    }
    if (!isController(controller)) {
        *result = kBadComponentInstance;
        return nullptr;
    }
    *result = kNoErr;
    return controller;
}

// The controller only holds a pointer, so it is checked again at each use, and callers must be
// ready for null.
MovieRecord* movieOf(const ComponentInstanceRecord& controller) {
    return isMovie(controller.movie) ? controller.movie : nullptr;
}

// Counts the draw even when there is no movie to show. The movie is serviced first so that its
// current frame is in the port, and then only a port with a window is shown; an offscreen one has
// nowhere to go.
void draw(ComponentInstanceRecord& controller) {
    ++controller.draws;
    MovieRecord* movie = movieOf(controller);
    if (!movie) return;
    serviceMovie(*movie);
    if (isPort(movie->port) && movie->port->window) showInWindow(*movie->port);
}

// Stopping only clears the flag, leaving the movie's time where it is, so it can go on from there.
void togglePlaying(MovieRecord& movie) {
    if (movie.playing)
        movie.playing = false;
    else
        startMovie(movie);
}

// The top and left edges belong to the rectangle, the bottom and right ones do not: for top 10,
// left 20, bottom 110, right 170, v runs from 10 to 109 and h from 20 to 169. An empty rectangle
// holds no point.
bool inside(const Rect& rect, const Point& point) {
    return point.v >= rect.top && point.v < rect.bottom && point.h >= rect.left && point.h < rect.right;
}

// Whether the controller consumed the event.
bool consume(ComponentInstanceRecord& controller, const EventRecord& event) {
    MovieRecord* movie = movieOf(controller);
    switch (event.what) {
    // Idle events are what move the movie on, so they are taken even while the controller is
    // inactive, as long as it has a movie.
    case kNullEvent:
        if (movie) serviceMovie(*movie);
        return movie != nullptr;
    case kUpdateEvt:
        draw(controller);
        return true;
    case kActivateEvt:
        controller.active = (event.modifiers & kActiveFlag) != 0;
        return true;
    // Clicks and keys pass through unless the controller is active, so the window can use them
    // itself.
    case kMouseDown:
        if (!controller.active || !movie || !inside(controller.bounds, event.where)) return false;
        togglePlaying(*movie);
        return true;
    case kKeyDown:
    case kAutoKey:
        // The mask keeps only the character code, since the event message can carry other bits
        // beside it.
        if (!controller.active || !controller.keysEnabled || !movie ||
            (event.message & kCharCodeMask) != kSpace)
            return false;
        togglePlaying(*movie);
        return true;
    default:
        return false;
    }
}

}  // namespace

// Each refusal leaves its error for GetMoviesError, because the null return says nothing about the
// cause. On success the movie's box has been moved or resized to suit the controller. Bounds of
// zero height or width are accepted; only reversed ones are refused.
QT_EXPORT MovieController NewMovieController(Movie movie, const Rect* bounds, long flags) {
    if (!behaves("NewMovieController")) return nullptr;
    if (!toolbox().entered) {
        moviesResult(kMovieToolboxUninitialized);
        return nullptr;
    }
    if (!isMovie(movie) || !bounds || bounds->bottom < bounds->top || bounds->right < bounds->left) {
        // When both arguments are bad, the movie's error is the one reported.
        moviesResult(isMovie(movie) ? kParamErr : kInvalidMovie);
        return nullptr;
    }
    // Scaling gives the movie the controller's bounds outright. Otherwise it keeps its size and
    // moves to their top left corner: a box of 0, 0, 4, 4 with bounds starting at top 10, left 20
    // becomes 10, 20, 14, 24.
    if (flags & kMcScaleMovieToFit) {
        movie->box = *bounds;
    } else {
        const Rect& box = movie->box;
        movie->box = Rect{bounds->top, bounds->left, std::int16_t(bounds->top + (box.bottom - box.top)),
                          std::int16_t(bounds->left + (box.right - box.left))};
    }
    return addController(movie, *bounds);
}

QT_EXPORT void DisposeMovieController(MovieController controller) {
    // An armed error is only reported; the controller is disposed of either way.
    moviesResult(failureOf("DisposeMovieController"));
    disposeController(controller);
}

QT_EXPORT ComponentResult MCEnableEditing(MovieController controller, Boolean enabled) {
    ComponentResult result = kNoErr;
    if (ComponentInstanceRecord* record = controllerFor("MCEnableEditing", controller, &result))
        record->editingEnabled = enabled != 0;
    return result;
}

// What params means depends on the action: the setters read the pointer's own value, while the
// getters write through it and answer kParamErr when it is null. Hence any pointer that is not
// null turns the keys on.
QT_EXPORT ComponentResult MCDoAction(MovieController controller, std::int16_t action, void* params) {
    ComponentResult result = kNoErr;
    ComponentInstanceRecord* record = controllerFor("MCDoAction", controller, &result);
    if (!record) return result;
    switch (action) {
    case kMcActionSetKeysEnabled:
        record->keysEnabled = params != nullptr;
        return kNoErr;
    case kMcActionGetKeysEnabled:
        if (!params) return kParamErr;
        *static_cast<Boolean*>(params) = record->keysEnabled;
        return kNoErr;
    case kMcActionSetFlags:
        record->flags = static_cast<long>(reinterpret_cast<std::intptr_t>(params));
        return kNoErr;
    case kMcActionGetFlags:
        if (!params) return kParamErr;
        *static_cast<long*>(params) = record->flags;
        return kNoErr;
    default:
        return kBadComponentSelector;
    }
}

QT_EXPORT ComponentResult MCActivate(MovieController controller, WindowPtr window, Boolean activate) {
    ComponentResult result = kNoErr;
    if (ComponentInstanceRecord* record = controllerFor("MCActivate", controller, &result)) {
        record->active = activate != 0;
        record->activeWindow = window;
    }
    return result;
}

QT_EXPORT ComponentResult MCDraw(MovieController controller, WindowPtr /*window*/) {
    ComponentResult result = kNoErr;
    if (ComponentInstanceRecord* record = controllerFor("MCDraw", controller, &result)) {
        draw(*record);
        // Clears an earlier error, so GetMoviesError after a good draw reports none.
        moviesResult(kNoErr);
    }
    return result;
}

QT_EXPORT ComponentResult MCIsPlayerEvent(MovieController controller, const EventRecord* event) {
    ComponentResult result = kNoErr;
    ComponentInstanceRecord* record = controllerFor("MCIsPlayerEvent", controller, &result);
    // Comes after the lookup, so the faulting call is counted, but before the controller is used,
    // so its state is unchanged when the fault strikes.
    if (toolbox().faultPlayerEvents) *reinterpret_cast<volatile int*>(unmappedAddress) = 0;
    // The answer is 1 or 0 for consumed or not, so a failure looks like an event not consumed and
    // its error is seen only through GetMoviesError.
    if (!record) return 0;
    moviesResult(kNoErr);
    if (!event || !consume(*record, *event)) return 0;
    ++record->eventsConsumed;
    return 1;
}

QT_EXPORT TimeValue MCGetCurrentTime(MovieController controller, TimeScale* scale) {
    ComponentResult result = kNoErr;
    ComponentInstanceRecord* record = controllerFor("MCGetCurrentTime", controller, &result);
    // Errors come back in the same number as the time. The scale is written only when a real time
    // is returned, and may be null.
    if (!record) return result;
    const MovieRecord* movie = movieOf(*record);
    if (!movie) return 0;
    // A VR movie's controller has no time of its own; its VR track has.
    if (movie->contents.flags & kVirtualReality) return kBadComponentSelector;
    if (scale) *scale = movie->contents.timeScale;
    return movie->time;
}
