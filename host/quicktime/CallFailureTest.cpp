// Any call a test names answers the error it is given, as the real library
// would fail it, and still releases what a release call is handed.
#include "quicktime/testing/StandIn.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace quicktime;
using quicktime::testing::StandIn;
using quicktime::testing::writeMovie;

// Each test starts with one open movie and one offscreen world, which is why the live counts below
// settle at 1 for those two kinds and 0 for the rest.
class CallFailures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeMovie(path, "--size 4 4 --frame FF0000"));
        movie = qt.openFile(path);
        ASSERT_NE(movie, nullptr);
        world = newWorld();
        ASSERT_NE(world, nullptr);
    }
    void TearDown() override {
        // Clears the current port first, so the world is not the current one when it is disposed.
        qt.call<SetGWorldProc>("SetGWorld")(nullptr, nullptr);
        qt.call<DisposeGWorldProc>("DisposeGWorld")(world);
        qt.dispose(movie);
    }
    // Ignores the returned error: a failed call leaves the pointer null, and that is what the
    // caller checks.
    GWorldPtr newWorld() const {
        const Rect bounds{0, 0, 4, 4};
        GWorldPtr made = nullptr;
        qt.call<NewGWorldProc>("NewGWorld")(&made, 32, &bounds, nullptr, nullptr, 0);
        return made;
    }
    // Arms the named call with an error, or puts it back to behaving when given kNoErr. The result
    // tells whether the name was accepted, so a misspelt one stops the test.
    bool fail(const char* call, OSErr error) const {
        return qt.call<FailCallProc>("QTStandInFailCall")(call, error);
    }
    OSErr moviesError() const { return qt.call<GetMoviesErrorProc>("GetMoviesError")(); }

    // Declared first and so destroyed last, after the members that follow it.
    StandIn qt;
    // Has to come before the path, whose initializer uses it.
    testing_support::TempDir folder{L"qtfailures"};
    std::filesystem::path path = folder / L"failing.mov";
    Movie movie = nullptr;
    GWorldPtr world = nullptr;
};

TEST_F(CallFailures, EachCallAnswersTheErrorItIsGiven) {
    const Rect rect{0, 0, 4, 4};
    // Fetched before anything is armed, so the LockPixels case has a real pixel map to work on.
    PixMapHandle map = qt.call<GetGWorldPixMapProc>("GetGWorldPixMap")(world);
    // Each case makes its call and answers what the caller sees of the failure:
    // the error it returns, or GetMoviesError after a call that returns none.
    const std::pair<const char*, std::function<long()>> cases[] = {
        {"InitializeQTML", [&] { return qt.call<InitializeQTMLProc>("InitializeQTML")(0); }},
        {"EnterMovies", [&] { return qt.call<EnterMoviesProc>("EnterMovies")(); }},
        {"FSMakeFSSpec",
         [&] {
             // A Pascal string: the first byte is the length, 1, and the text follows it.
             Str255 name = {1, 'x'};
             FSSpec spec;
             return qt.call<FSMakeFSSpecProc>("FSMakeFSSpec")(0, 0, name, &spec);
         }},
        {"OpenMovieFile",
         [&] {
             // Opening a movie goes through both OpenMovieFile and NewMovieFromFile, so this case
             // and the next make the same call; the armed name decides which step fails.
             OSErr error = kNoErr;
             EXPECT_EQ(qt.openFile(path, &error), nullptr);
             return error;
         }},
        {"NewMovieFromFile",
         [&] {
             OSErr error = kNoErr;
             EXPECT_EQ(qt.openFile(path, &error), nullptr);
             return error;
         }},
        {"NewHandle",
         [&] {
             EXPECT_EQ(qt.call<NewHandleProc>("NewHandle")(8), nullptr);
             return moviesError();
         }},
        {"NewGWorld",
         [&] { return qt.call<NewGWorldProc>("NewGWorld")(nullptr, 32, &rect, nullptr, nullptr, 0); }},
        {"LockPixels",
         [&] {
             EXPECT_FALSE(qt.call<LockPixelsProc>("LockPixels")(map));
             return moviesError();
         }},
        {"GetMoviePosterPict",
         [&] {
             EXPECT_EQ(qt.call<GetMoviePosterPictProc>("GetMoviePosterPict")(movie), nullptr);
             return moviesError();
         }},
        {"SetMovieGWorld",
         [&] {
             qt.call<SetMovieGWorldProc>("SetMovieGWorld")(movie, world, nullptr);
             return moviesError();
         }},
        {"UpdateMovie", [&] { return qt.call<UpdateMovieProc>("UpdateMovie")(movie); }},
        {"MoviesTask",
         [&] {
             qt.call<MoviesTaskProc>("MoviesTask")(movie, 0);
             return moviesError();
         }},
        {"CreatePortAssociation",
         [&] {
             EXPECT_EQ(
                 qt.call<CreatePortAssociationProc>("CreatePortAssociation")(GetDesktopWindow(), nullptr, 0),
                 nullptr);
             return moviesError();
         }},
        {"NewMovieController",
         [&] {
             EXPECT_EQ(qt.call<NewMovieControllerProc>("NewMovieController")(movie, &rect, 0), nullptr);
             return moviesError();
         }},
        {"GetMoviesError", [&] { return moviesError(); }},
    };
    // Runs the whole table once for each error, so a call that answers one fixed error of its own
    // cannot pass.
    for (const OSErr error : {OSErr(-2000), OSErr(-128), OSErr(-2093), OSErr(-3285)}) {
        for (const auto& [call, makeIt] : cases) {
            ASSERT_TRUE(fail(call, error)) << call;
            EXPECT_EQ(makeIt(), error) << call << " " << error;
            // Lifted before the next case, because many cases read their result through
            // GetMoviesError and several share calls; one left armed would spoil the others.
            ASSERT_TRUE(fail(call, kNoErr));
        }
    }
    // Only the fixture's movie and world are left. The failed calls made nothing, and a file
    // opened before NewMovieFromFile failed was closed again.
    EXPECT_EQ(qt.live(LiveKind::Movies), 1);
    EXPECT_EQ(qt.live(LiveKind::OffscreenWorlds), 1);
    EXPECT_EQ(qt.live(LiveKind::Handles), 0);
    EXPECT_EQ(qt.live(LiveKind::MovieFiles), 0);
    EXPECT_EQ(qt.live(LiveKind::PortAssociations), 0);
    EXPECT_EQ(qt.live(LiveKind::Controllers), 0);
}

TEST_F(CallFailures, ACallCanBehaveSomeTimesBeforeItFails) {
    PixMapHandle map = qt.call<GetGWorldPixMapProc>("GetGWorldPixMap")(world);
    const auto lock = qt.call<LockPixelsProc>("LockPixels");
    // The last argument is the number of calls that still behave: with 1, the first lock succeeds,
    // the second fails with -108, and so does each one after it.
    ASSERT_TRUE(qt.call<FailCallAfterProc>("QTStandInFailCallAfter")("LockPixels", -108, 1));
    EXPECT_TRUE(lock(map));
    EXPECT_FALSE(lock(map));
    EXPECT_FALSE(lock(map));
    EXPECT_EQ(moviesError(), -108);
    // The reset lifts the failure but leaves the pixel map usable, as the lock after it shows.
    qt.reset();
    EXPECT_TRUE(lock(map));
}

TEST_F(CallFailures, CallsAreCountedUntilTheReset) {
    const auto count = qt.call<CallCountProc>("QTStandInCallCount");
    // A baseline, so calls made before this point do not upset the sum. The call with a null movie
    // counts as well, giving two more.
    const int tasks = count("MoviesTask");
    qt.call<MoviesTaskProc>("MoviesTask")(movie, 0);
    qt.call<MoviesTaskProc>("MoviesTask")(nullptr, 0);
    EXPECT_EQ(count("MoviesTask"), tasks + 2);
    ASSERT_TRUE(fail("GetMoviePosterPict", -2000));
    qt.call<GetMoviePosterPictProc>("GetMoviePosterPict")(movie);
    EXPECT_EQ(count("GetMoviePosterPict"), 1);  // failed calls count too
    qt.reset();
    EXPECT_EQ(count("MoviesTask"), 0);
    // Asking for a name that was never called gives 0, not an error.
    EXPECT_EQ(count("NoSuchCall"), 0);
}

TEST_F(CallFailures, AFailedReleaseStillReleases) {
    // Everything to be released is acquired before the releases are armed, so these lines run
    // undisturbed.
    const auto picture = qt.call<GetMoviePictProc>("GetMoviePict")(movie, 0);
    const Handle handle = qt.call<NewHandleProc>("NewHandle")(4);
    const RgnHandle region = qt.call<NewRgnProc>("NewRgn")();
    GWorldPtr another = newWorld();
    for (const char* call : {"KillPicture", "DisposeHandle", "DisposeRgn", "DisposeGWorld", "DisposeMovie"})
        ASSERT_TRUE(fail(call, -2000));
    qt.call<KillPictureProc>("KillPicture")(picture);
    qt.call<DisposeHandleProc>("DisposeHandle")(handle);
    qt.call<DisposeRgnProc>("DisposeRgn")(region);
    qt.call<DisposeGWorldProc>("DisposeGWorld")(another);
    // The error is still reported, although the counts below show that the releases happened.
    EXPECT_EQ(moviesError(), -2000);
    EXPECT_EQ(qt.live(LiveKind::Handles), 0);
    // The world still live is the fixture's own; the extra one is gone.
    EXPECT_EQ(qt.live(LiveKind::OffscreenWorlds), 1);
}

}  // namespace
