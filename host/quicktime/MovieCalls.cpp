// A movie's rectangles, sound, time, drawing and pictures.
#include "CallFailures.h"
#include "Export.h"
#include "GrafPorts.h"
#include "HandleStore.h"
#include "Movies.h"
#include "Pictures.h"

using namespace quicktime;

namespace {

// The movie when the call may go on; the call's error is left for GetMoviesError otherwise.
MovieRecord* movieFor(const char* call, Movie movie) {
    // When failureOf answers an error for the call, behaves stores it and the movie is never
    // looked at, so that error wins over kInvalidMovie.
    if (!behaves(call)) return nullptr;
    // A valid movie overwrites the error of an earlier call with kNoErr; callers that fail further
    // on must store their own error after this.
    moviesResult(isMovie(movie) ? kNoErr : kInvalidMovie);
    return isMovie(movie) ? movie : nullptr;
}

}  // namespace

QT_EXPORT void DisposeMovie(Movie movie) {
    // The movie is erased even when failureOf answers an error. Erasing one that is not held does
    // nothing and changes no error.
    moviesResult(failureOf("DisposeMovie"));
    disposeMovie(movie);
}

// Reading the error does not clear it. An error of failureOf for this call is returned without
// being stored, so the earlier one is still there for the next read.
QT_EXPORT OSErr GetMoviesError() {
    if (const OSErr error = failureOf("GetMoviesError")) return error;
    return toolbox().lastError;
}

QT_EXPORT void GetMovieNaturalBoundsRect(Movie movie, Rect* bounds) {
    MovieRecord* record = movieFor("GetMovieNaturalBoundsRect", movie);
    // The rectangle is written on failure too, as an empty one, so a caller never reads its old
    // contents.
    if (bounds) *bounds = record ? record->contents.naturalBounds : Rect{};
}

QT_EXPORT void GetMovieBox(Movie movie, Rect* box) {
    MovieRecord* record = movieFor("GetMovieBox", movie);
    if (box) *box = record ? record->box : Rect{};
}

QT_EXPORT void SetMovieBox(Movie movie, const Rect* box) {
    MovieRecord* record = movieFor("SetMovieBox", movie);
    if (!record) return;
    // Equal sides pass, so a box with top 5 and bottom 5 is taken; with bottom 4 it is refused and
    // the old box stays.
    if (!box || box->bottom < box->top || box->right < box->left) {
        moviesResult(kParamErr);
        return;
    }
    record->box = *box;
}

QT_EXPORT void GetPosterBox(Movie movie, Rect* box) {
    MovieRecord* record = movieFor("GetPosterBox", movie);
    if (box) *box = record ? record->contents.posterBox : Rect{};
}

QT_EXPORT void SetMovieVolume(Movie movie, std::int16_t volume) {
    if (MovieRecord* record = movieFor("SetMovieVolume", movie)) record->volume = volume;
}

QT_EXPORT void SetMovieGWorld(Movie movie, CGrafPtr port, GDHandle /*device*/) {
    MovieRecord* record = movieFor("SetMovieGWorld", movie);
    if (!record) return;
    // Null means the current port, as in the toolbox.
    const CGrafPtr target = port ? port : currentPort().port;
    // The current port gets the same check as one passed in; when it fails, the movie keeps the
    // port it had.
    if (!isPort(target)) {
        moviesResult(kParamErr);
        return;
    }
    record->port = target;
}

// Draws nothing: movieFor checks the movie and stores the result, which is then returned. Drawing
// is left to MoviesTask.
QT_EXPORT OSErr UpdateMovie(Movie movie) {
    movieFor("UpdateMovie", movie);
    return toolbox().lastError;
}

QT_EXPORT void MoviesTask(Movie movie, long /*maxMilliSecToUse*/) {
    // Null means all movies here, so it has to be caught before movieFor, which would answer
    // kInvalidMovie.
    if (!movie) {
        if (!behaves("MoviesTask")) return;
        serviceAllMovies();
        moviesResult(kNoErr);
        return;
    }
    if (MovieRecord* record = movieFor("MoviesTask", movie)) serviceMovie(*record);
}

QT_EXPORT void StartMovie(Movie movie) {
    if (MovieRecord* record = movieFor("StartMovie", movie)) startMovie(*record);
}

QT_EXPORT void StopMovie(Movie movie) {
    // The time stays where it is, so a later StartMovie goes on from there.
    if (MovieRecord* record = movieFor("StopMovie", movie)) record->playing = false;
}

QT_EXPORT PicHandle GetMoviePosterPict(Movie movie) {
    MovieRecord* record = movieFor("GetMoviePosterPict", movie);
    if (!record) return nullptr;
    const MovieContents& contents = record->contents;
    // A movie flagged with an empty poster frame still gets a picture, one without size or pixels,
    // so null is left to mean failure.
    PicHandle picture = contents.flags & kPosterFrameEmpty
                            ? newPicture(Rect{}, nullptr, 0, 0)
                            : newPicture(contents.posterBox, contents.frameAt(contents.posterTime),
                                         contents.frameWidth, contents.frameHeight);
    if (!picture) moviesResult(kMemFullErr);
    return picture;
}

QT_EXPORT PicHandle GetMoviePict(Movie movie, TimeValue time) {
    MovieRecord* record = movieFor("GetMoviePict", movie);
    if (!record) return nullptr;
    const MovieContents& contents = record->contents;
    // Uses the box as SetMovieBox last left it, not the natural bounds. A time past the end gives
    // the last frame.
    PicHandle picture =
        newPicture(record->box, contents.frameAt(time), contents.frameWidth, contents.frameHeight);
    if (!picture) moviesResult(kMemFullErr);
    return picture;
}
