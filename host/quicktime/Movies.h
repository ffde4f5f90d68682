#pragma once

// The movies and movie controllers the stand-in holds, and the movie
// toolbox's state: whether it was entered, and the last movie call's error.
#include "MovieFile.h"
#include "quicktime/QuickTimeClient.h"

#include <windows.h>

namespace quicktime {

struct MovieRecord {
    MovieContents contents;
    Rect box;
    TimeValue time = 0;
    bool playing = false;
    std::int16_t volume = kFullVolume;
    CGrafPtr port = nullptr;  // where it draws; the current port when it was made
};

struct ComponentInstanceRecord {
    Movie movie = nullptr;
    Rect bounds;
    long flags = 0;
    bool keysEnabled = false;
    bool editingEnabled = true;
    bool active = false;
    WindowPtr activeWindow = nullptr;
    int eventsConsumed = 0;
    int draws = 0;
};

struct MovieToolbox {
    int starts = 0;  // InitializeQTML calls not yet ended by TerminateQTML
    bool entered = false;
    int majorVersion = 7;
    OSErr lastError = kNoErr;
    unsigned openControlWord = 0;
    int lastNewMovieFlags = -1;
    bool faultPlayerEvents = false;
};
MovieToolbox& toolbox();

// The result of a movie call, kept for GetMoviesError.
OSErr moviesResult(OSErr error);
// False, with the call's injected failure left for GetMoviesError, when a test made it fail.
bool behaves(const char* call);

Movie addMovie(MovieContents contents);
bool isMovie(Movie movie);
void disposeMovie(Movie movie);
int liveMovies();
// Draws the frame at the movie's time into its port, then moves a playing
// movie on by one frame, stopping it at its end.
void serviceMovie(MovieRecord& movie);
void serviceAllMovies();
void startMovie(MovieRecord& movie);

MovieController addController(Movie movie, const Rect& bounds);
bool isController(MovieController controller);
void disposeController(MovieController controller);
int liveControllers();

}  // namespace quicktime
