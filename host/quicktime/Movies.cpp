/*
 * Owns the movie and controller records and the one toolbox state, including the last error. Each
 * record sits in a map keyed by its own address, which is also what clients hold, so a pointer can
 * be checked by lookup without being followed. Playback has no clock: a movie moves on by one
 * frame each time it is serviced.
 */
#include "Movies.h"

#include "CallFailures.h"
#include "GrafPorts.h"

#include <map>
#include <memory>

namespace quicktime {
namespace {

// Each record type gets its own map, as a static in a template exists once per instantiation.
template <typename Record>
std::map<Record*, std::unique_ptr<Record>>& held() {
    static std::map<Record*, std::unique_ptr<Record>> records;
    return records;
}

template <typename Record>
Record* add(std::unique_ptr<Record> record) {
    // Taken before the move, which leaves the unique_ptr empty.
    Record* const added = record.get();
    held<Record>().emplace(added, std::move(record));
    return added;
}

}  // namespace

MovieToolbox& toolbox() {
    static MovieToolbox state;
    return state;
}

OSErr moviesResult(OSErr error) {
    toolbox().lastError = error;
    return error;
}

bool behaves(const char* call) {
    const OSErr error = failureOf(call);
    // Success leaves the last error alone, so the caller has to store its own result.
    if (error) moviesResult(error);
    return error == kNoErr;
}

Movie addMovie(MovieContents contents) {
    auto movie = std::make_unique<MovieRecord>();
    // The box must be read before the contents are moved from.
    movie->box = contents.movieBox;
    movie->contents = std::move(contents);
    movie->port = currentPort().port;
    return add(std::move(movie));
}

bool isMovie(Movie movie) { return movie && held<MovieRecord>().count(movie) != 0; }

void disposeMovie(Movie movie) { held<MovieRecord>().erase(movie); }

int liveMovies() { return static_cast<int>(held<MovieRecord>().size()); }

void serviceMovie(MovieRecord& movie) {
    const MovieContents& contents = movie.contents;
    // Checked at every service, since the port may have gone since it was set.
    if (isPort(movie.port))
        drawImage(*movie.port, movie.box, contents.frameAt(movie.time), contents.frameWidth,
                  contents.frameHeight);
    if (!movie.playing) return;
    // Drawing comes before the step, so frame 0 is seen. With 3 frames of 100 units, three
    // services draw frames 0, 1 and 2; the third reaches 300 and stops the movie.
    movie.time += contents.frameDuration;
    if (movie.time >= contents.duration()) {
        movie.time = contents.duration();
        movie.playing = false;
    }
}

void serviceAllMovies() {
    for (const auto& [movie, record] : held<MovieRecord>()) serviceMovie(*record);
}

void startMovie(MovieRecord& movie) {
    // A movie started at its end plays again from its start.
    if (movie.time >= movie.contents.duration()) movie.time = 0;
    // A movie without frames never plays.
    movie.playing = movie.contents.frameCount > 0;
}

MovieController addController(Movie movie, const Rect& bounds) {
    auto controller = std::make_unique<ComponentInstanceRecord>();
    controller->movie = movie;
    controller->bounds = bounds;
    return add(std::move(controller));
}

bool isController(MovieController controller) {
    return controller && held<ComponentInstanceRecord>().count(controller) != 0;
}

void disposeController(MovieController controller) { held<ComponentInstanceRecord>().erase(controller); }

int liveControllers() { return static_cast<int>(held<ComponentInstanceRecord>().size()); }

}  // namespace quicktime
