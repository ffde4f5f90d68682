// Movies opened from files of the stand-in's format and from URLs.
#include "quicktime/testing/StandIn.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"

#include <float.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace quicktime {

// Lives in the namespace of Rect because the comparison inside EXPECT_EQ finds it by
// argument-dependent lookup.
bool operator==(const Rect& a, const Rect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

}  // namespace quicktime

namespace {

using namespace quicktime;
using quicktime::testing::StandIn;
using quicktime::testing::writeMovie;

// Drives the library through its exported names, as a client would. The helpers wrap calls that
// several tests need, and the live counts show whether a test left movies, files or handles
// behind.
class MovieFiles : public ::testing::Test {
protected:
    MovieState stateOf(Movie movie) const {
        MovieState state;
        EXPECT_TRUE(qt.call<GetMovieStateProc>("QTStandInGetMovieState")(movie, &state));
        return state;
    }
    // The calls that fill in a rectangle share one signature, so a single procedure type serves
    // them all and the name picks the call.
    Rect rectOf(const char* call, Movie movie) const {
        Rect rect;
        qt.call<GetMovieBoxProc>(call)(movie, &rect);
        return rect;
    }
    Movie openURL(const char* url, std::int16_t flags, OSErr* error) const {
        // One byte more than the text, for the terminator; NewMovieFromDataRef refuses a block
        // without it.
        const Handle reference = qt.call<NewHandleProc>("NewHandle")(long(std::strlen(url) + 1));
        qt.call<BlockMoveDataProc>("BlockMoveData")(url, *reference, long(std::strlen(url) + 1));
        Movie movie = nullptr;
        *error = qt.call<NewMovieFromDataRefProc>("NewMovieFromDataRef")(&movie, flags, nullptr, reference,
                                                                         kURLDataHandlerSubType);
        // Disposed whether or not the open worked, so that the tests can expect no live handles
        // after a refusal.
        qt.call<DisposeHandleProc>("DisposeHandle")(reference);
        return movie;
    }

    StandIn qt;
    testing_support::TempDir folder{L"qtmovies"};
};

// The three rectangles differ from each other and from the frame size, so a mix-up between them
// would show.
TEST_F(MovieFiles, OpenGivesTheFilesBoundsBoxesAndTimes) {
    const auto path = folder / L"boxes.mov";
    ASSERT_TRUE(
        writeMovie(path, "--size 8 6 --frame FF0000 --frame 00FF00 --frame 0000FF --natural 10 20 16 28 "
                         "--movie-box 0 0 12 16 --poster-box 1 2 3 4 --time-scale 600 --frame-duration 100"));
    OSErr error = kInvalidMovie;
    Movie movie = qt.openFile(path, &error);
    ASSERT_EQ(error, kNoErr);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(rectOf("GetMovieNaturalBoundsRect", movie), (Rect{10, 20, 16, 28}));
    EXPECT_EQ(rectOf("GetMovieBox", movie), (Rect{0, 0, 12, 16}));
    EXPECT_EQ(rectOf("GetPosterBox", movie), (Rect{1, 2, 3, 4}));
    const MovieState state = stateOf(movie);
    // 3 frames of 100 units each.
    EXPECT_EQ(state.duration, 300);
    EXPECT_EQ(state.timeScale, 600);
    EXPECT_EQ(state.time, 0);
    EXPECT_FALSE(state.playing);
    EXPECT_EQ(qt.call<GetMoviesErrorProc>("GetMoviesError")(), kNoErr);
    EXPECT_EQ(qt.call<LastNewMovieFlagsProc>("QTStandInLastNewMovieFlags")(), kNewMovieActive);
    // The movie lives on without its file: one movie is alive while no file is open.
    EXPECT_EQ(qt.live(LiveKind::MovieFiles), 0);
    EXPECT_EQ(qt.live(LiveKind::Movies), 1);
    qt.dispose(movie);
    EXPECT_EQ(qt.live(LiveKind::Movies), 0);
    // Gone for good: its calls now answer invalidMovie.
    qt.call<StartMovieProc>("StartMovie")(movie);
    EXPECT_EQ(qt.call<GetMoviesErrorProc>("GetMoviesError")(), kInvalidMovie);
}

// Starts from one valid file and spoils a single thing in each copy, so that each error can be put
// down to one check. Offsets count from the start of the header: version at 4, flags at 6, natural
// bounds from 8.
TEST_F(MovieFiles, FilesThatCannotBeOpenedAnswerTheirErrors) {
    const auto good = folder / L"good.mov";
    ASSERT_TRUE(writeMovie(good, "--size 2 2 --frame 123456"));
    const auto bytes = testing_support::readFileBytes(good);
    auto truncated = bytes;
    // One byte short or one too many is enough, because the length must match the frame data
    // exactly.
    truncated.pop_back();
    auto longer = bytes;
    longer.push_back(0);
    auto badVersion = bytes;
    // The low byte of the version, making it 2 where only 1 is read.
    badVersion[4] = 2;
    auto unknownFlag = bytes;
    // A bit outside the known flags, which only use 1 and 2.
    unknownFlag[6] = 0x80;
    auto invertedBounds = bytes;
    invertedBounds[8] = 100;  // the natural bounds' top below their bottom
    auto hugeBounds = bytes;
    // The bottom takes bytes 16 to 19, lowest first, so byte 18 adds 0x10000 to the 2 already
    // there. Narrowed to 16 bits it would look like 2 again.
    hugeBounds[18] = 0x01;  // their bottom now 0x10002 pixels, beyond QuickDraw
    auto notAMovie = bytes;
    notAMovie[0] = 'X';
    const struct {
        const char* what;
        std::string bytes;
        OSErr error;
    } cases[] = {{"truncated", truncated, kInvalidMovie},     {"longer", longer, kInvalidMovie},
                 {"version", badVersion, kInvalidMovie},      {"flag", unknownFlag, kInvalidMovie},
                 {"inverted", invertedBounds, kInvalidMovie}, {"huge", hugeBounds, kInvalidMovie},
                 {"not a movie", notAMovie, kNoMovieFound},   {"empty", {}, kNoMovieFound}};
    for (const auto& [what, content, expected] : cases) {
        const auto path = folder / L"case.mov";
        testing_support::writeFileBytes(path, content);
        OSErr error = kNoErr;
        EXPECT_EQ(qt.openFile(path, &error), nullptr) << what;
        EXPECT_EQ(error, expected) << what;
    }
    OSErr error = kNoErr;
    EXPECT_EQ(qt.openFile(folder / L"missing.mov", &error), nullptr);
    EXPECT_EQ(error, kFileNotFoundErr);
    // A length byte of zero makes an empty name, refused before any path is built.
    Str255 empty = {};
    FSSpec spec;
    EXPECT_EQ(qt.call<FSMakeFSSpecProc>("FSMakeFSSpec")(0, 0, empty, &spec), kBadNameErr);
    Movie movie = nullptr;
    // No file has been opened under 999.
    EXPECT_EQ(qt.call<NewMovieFromFileProc>("NewMovieFromFile")(&movie, 999, nullptr, nullptr, 0, nullptr),
              kParamErr);
    // Covers the refused opens too: a file whose movie could not be made must still have been
    // closed.
    EXPECT_EQ(qt.live(LiveKind::Movies), 0);
    EXPECT_EQ(qt.live(LiveKind::MovieFiles), 0);
}

// The file itself is good, so only the state of the toolbox can cause the errors. They differ by
// how far it has been shut down: left but still started, then not started at all.
TEST_F(MovieFiles, MoviesNeedTheToolboxEntered) {
    const auto path = folder / L"early.mov";
    ASSERT_TRUE(writeMovie(path, "--size 2 2 --frame 123456"));
    qt.call<ExitMoviesProc>("ExitMovies")();
    OSErr error = kNoErr;
    EXPECT_EQ(qt.openFile(path, &error), nullptr);
    EXPECT_EQ(error, kMovieToolboxUninitialized);
    qt.call<TerminateQTMLProc>("TerminateQTML")();
    EXPECT_EQ(qt.openFile(path, &error), nullptr);
    EXPECT_EQ(error, kNotInitializedErr);
}

// Random damage must end in one of two ways: a movie that can be disposed of, or one of the two
// format errors. Nothing may stay alive after either.
TEST_F(MovieFiles, DamagedFilesOpenOrAreRefusedAndLeakNothing) {
    const auto good = folder / L"source.mov";
    ASSERT_TRUE(
        writeMovie(good, "--size 6 4 --frame FF0000,00FF00,0000FF,FFFFFF --frame 000000 --natural 0 0 4 6"));
    const auto bytes = testing_support::readFileBytes(good);
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    std::mt19937 random(104);
    int opened = 0, refused = 0;
    const auto path = folder / L"damaged.mov";
    const int kRounds = testing_support::testDepth(2000, 20000);
    for (int round = 0; round < kRounds; ++round) {
        auto damaged = bytes;
        // One to four bytes per round. The file has 76 header bytes and 192 of pixels, and a
        // change among the pixels alone still opens.
        const int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i) damaged[random() % damaged.size()] = char(random());
        // Every fifth round also cuts the file, to any length from 0 up to one byte less than the
        // whole.
        if (round % 5 == 0) damaged.resize(random() % damaged.size());
        testing_support::writeFileBytes(path, damaged);
        OSErr error = kNoErr;
        if (Movie movie = qt.openFile(path, &error)) {
            ++opened;
            qt.dispose(movie);
            continue;
        }
        ++refused;
        // Another error, such as kFileNotFoundErr, would mean that the round failed before the
        // format was read.
        EXPECT_TRUE(error == kInvalidMovie || error == kNoMovieFound) << error;
    }
    // Both outcomes must occur, or the rounds would have exercised only one of the paths.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(qt.live(LiveKind::Movies), 0);
    EXPECT_EQ(qt.live(LiveKind::MovieFiles), 0);
    EXPECT_EQ(qt.live(LiveKind::Handles), 0);
}

// Walks through the answers of the URL table: a file, a set error, an unknown URL and a removed
// one. Then come references that are refused before the table is asked.
TEST_F(MovieFiles, URLsResolveThroughTheTableOnly) {
    const auto path = folder / L"remote.mov";
    ASSERT_TRUE(writeMovie(path, "--size 4 4 --frame 00FF00"));
    const auto setURL = qt.call<SetURLProc>("QTStandInSetURL");
    setURL("http://movies.invalid/a.mov", path.wstring().c_str(), kNoErr);
    // Without a path the given error is stored and later comes back from the open unchanged.
    setURL("http://movies.invalid/lost.mov", nullptr, -2131);
    OSErr error = kNoErr;
    Movie movie =
        openURL("http://movies.invalid/a.mov", kNewMovieActive | kNewMovieDontAskUnresolvedDataRefs, &error);
    ASSERT_EQ(error, kNoErr);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(rectOf("GetMovieNaturalBoundsRect", movie), (Rect{0, 0, 4, 4}));
    EXPECT_EQ(qt.call<LastNewMovieFlagsProc>("QTStandInLastNewMovieFlags")(),
              kNewMovieActive | kNewMovieDontAskUnresolvedDataRefs);
    qt.dispose(movie);

    EXPECT_EQ(openURL("http://movies.invalid/lost.mov", 0, &error), nullptr);
    EXPECT_EQ(error, -2131);
    // Never set, so the lookup gives a default URLTarget with its kCouldNotResolveDataRef.
    EXPECT_EQ(openURL("http://movies.invalid/elsewhere.mov", 0, &error), nullptr);
    EXPECT_EQ(error, kCouldNotResolveDataRef);
    // No path and no error together remove the entry, so the URL that opened above is now unknown.
    setURL("http://movies.invalid/a.mov", nullptr, kNoErr);
    EXPECT_EQ(openURL("http://movies.invalid/a.mov", 0, &error), nullptr);
    EXPECT_EQ(error, kCouldNotResolveDataRef);

    // A data reference of another type, or a block without the URL's end, is refused.
    Movie other = nullptr;
    const Handle unterminated = qt.call<NewHandleProc>("NewHandle")(3);
    std::memcpy(*unterminated, "abc", 3);
    EXPECT_EQ(qt.call<NewMovieFromDataRefProc>("NewMovieFromDataRef")(&other, 0, nullptr, unterminated,
                                                                      kURLDataHandlerSubType),
              kParamErr);
    // The same block with another type gives a different error, because the type is checked before
    // the text.
    EXPECT_EQ(qt.call<NewMovieFromDataRefProc>("NewMovieFromDataRef")(&other, 0, nullptr, unterminated,
                                                                      fourCharCode("alis")),
              kCantFindHandler);
    // A refused reference still belongs to the caller, who has to dispose of it.
    qt.call<DisposeHandleProc>("DisposeHandle")(unterminated);
    EXPECT_EQ(qt.live(LiveKind::Movies), 0);
    EXPECT_EQ(qt.live(LiveKind::Handles), 0);
}

// Opens the same file twice, first with no control word asked for and then with one, to show that
// an open changes the word only on request.
TEST_F(MovieFiles, AnOpenCanLeaveAnotherControlWordBehind) {
    constexpr unsigned kWhole = 0xFFFFF;
    constexpr unsigned kHostWord = 0x9001F;
    constexpr unsigned kLeftBehind = 0x8001F;  // 64-bit precision
    const auto path = folder / L"fpu.mov";
    ASSERT_TRUE(writeMovie(path, "--size 2 2 --frame 123456"));
    // Sets a known word first, so the comparison does not depend on what ran before.
    _controlfp(kHostWord, kWhole);
    Movie movie = qt.openFile(path);
    // A mask of zero changes nothing and just returns the current word.
    EXPECT_EQ(_controlfp(0, 0) & kWhole, kHostWord);
    qt.dispose(movie);
    qt.call<SetOpenControlWordProc>("QTStandInSetOpenControlWord")(kLeftBehind);
    movie = qt.openFile(path);
    EXPECT_EQ(_controlfp(0, 0) & kWhole, kLeftBehind);
    qt.dispose(movie);
    // Puts the word back, since it would otherwise carry over into whatever runs next on this
    // thread.
    _controlfp(kHostWord, kWhole);
}

}  // namespace
