// Offscreen worlds hold real pixels: what a picture or a movie's frame draws
// into them can be read back.
#include "quicktime/testing/StandIn.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace quicktime;
using quicktime::testing::StandIn;
using quicktime::testing::writeMovie;

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
// Colours in the order top left, top right, bottom left, bottom right, as expectQuadrants looks
// for them.
constexpr const char* kQuadrants = "FF0000,00FF00,0000FF,FFFFFF";

class Drawing : public ::testing::Test {
protected:
    // Asks for 32 bits with no colour table or device. A failure comes back as a null world; the
    // error is handed out only when a pointer is given for it.
    GWorldPtr newWorld(const Rect& bounds, OSErr* error = nullptr) const {
        GWorldPtr world = nullptr;
        const OSErr result = qt.call<NewGWorldProc>("NewGWorld")(&world, 32, &bounds, nullptr, nullptr,
                                                                 kUseTempMem | kKeepLocal);
        if (error) *error = result;
        return world;
    }
    // The pixel at (h, v) of a world, read through its base address as the plug-in reads it.
    std::uint32_t pixel(GWorldPtr world, int h, int v) const {
        PixMapHandle map = qt.call<GetGWorldPixMapProc>("GetGWorldPixMap")(world);
        const auto* base =
            reinterpret_cast<const std::uint8_t*>(qt.call<GetPixBaseAddrProc>("GetPixBaseAddr")(map));
        // rowBytes also carries the pixel map flag, so it is masked before it serves as the
        // stride. In a world 6 wide the stride is 24, and pixel (2, 1) starts at byte 24 + 8 = 32.
        // This takes bounds that start at 0, 0, as in these tests.
        const std::uint8_t* at = base + v * ((**map).rowBytes & kRowBytesMask) + h * 4;
        // The bytes lie in memory as alpha, red, green, blue. Putting them together by shifts
        // gives 0xAARRGGBB whatever the host's byte order.
        return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
    }
    // The file name is fixed, so a second call within one test would write to the same path.
    Movie movie(const std::string& options) {
        const auto path = folder / L"drawn.mov";
        EXPECT_TRUE(writeMovie(path, options));
        Movie made = qt.openFile(path);
        EXPECT_NE(made, nullptr);
        return made;
    }
    // Sets two targets: the current port, which EraseRect and DrawPicture use, and the movie's own
    // world.
    void target(Movie movie, GWorldPtr world) const {
        qt.call<SetGWorldProc>("SetGWorld")(world, nullptr);
        qt.call<SetMovieGWorldProc>("SetMovieGWorld")(movie, world, nullptr);
    }
    // Looks only at the four corner pixels, so the same check works for a frame drawn at its own
    // size or scaled.
    void expectQuadrants(GWorldPtr world, int width, int height) const {
        EXPECT_EQ(pixel(world, 0, 0), kRed);
        EXPECT_EQ(pixel(world, width - 1, 0), kGreen);
        EXPECT_EQ(pixel(world, 0, height - 1), kBlue);
        EXPECT_EQ(pixel(world, width - 1, height - 1), kWhite);
    }

    StandIn qt;
    testing_support::TempDir folder{L"qtdrawing"};
};

TEST_F(Drawing, AnOffscreenIsA32BitPixelMapThatLocks) {
    // A Rect is given as top, left, bottom, right: this world is 4 high and 6 wide, which makes
    // the 24 bytes a row expected below.
    GWorldPtr world = newWorld(Rect{0, 0, 4, 6});
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(qt.live(LiveKind::OffscreenWorlds), 1);
    PixMapHandle map = qt.call<GetGWorldPixMapProc>("GetGWorldPixMap")(world);
    ASSERT_NE(map, nullptr);
    const PixMap& pixels = **map;
    EXPECT_EQ(pixels.rowBytes & kRowBytesMask, 24);
    EXPECT_EQ(pixels.rowBytes & kPixMapRowBytesFlag, kPixMapRowBytesFlag);
    EXPECT_EQ(pixels.pixelSize, 32);
    EXPECT_EQ(pixels.cmpCount, 3);
    EXPECT_EQ(pixels.cmpSize, 8);
    EXPECT_EQ(pixels.hRes, k72Dpi);
    EXPECT_EQ(pixels.vRes, k72Dpi);
    EXPECT_EQ(pixels.bounds.bottom - pixels.bounds.top, 4);
    EXPECT_EQ(pixels.bounds.right - pixels.bounds.left, 6);
    EXPECT_EQ(pixels.pmTable, nullptr);
    EXPECT_EQ(qt.call<GetPixBaseAddrProc>("GetPixBaseAddr")(map), pixels.baseAddr);

    EXPECT_EQ(qt.call<GetPixelsStateProc>("GetPixelsState")(map) & kPixelsLocked, 0u);
    EXPECT_TRUE(qt.call<LockPixelsProc>("LockPixels")(map));
    EXPECT_EQ(qt.call<GetPixelsStateProc>("GetPixelsState")(map) & kPixelsLocked, kPixelsLocked);
    qt.call<UnlockPixelsProc>("UnlockPixels")(map);
    EXPECT_EQ(qt.call<GetPixelsStateProc>("GetPixelsState")(map) & kPixelsLocked, 0u);
    // The pixel map lives inside the world, so neither map nor pixels may be used after this.
    qt.call<DisposeGWorldProc>("DisposeGWorld")(world);
    EXPECT_EQ(qt.live(LiveKind::OffscreenWorlds), 0);
}

TEST_F(Drawing, OffscreensThatCannotBeMadeAreRefused) {
    // The last case is refused for its total size: 4000 x 4 bytes x 32000 rows is 512,000,000
    // bytes, above the limit of 268,435,456.
    const struct {
        Rect bounds;
        std::int16_t depth;
        OSErr error;
    } cases[] = {{Rect{0, 0, 0, 0}, 32, kParamErr},            // natural bounds of 0: a sound-only movie
                 {Rect{0, 0, 10, 0}, 32, kParamErr},           // no width
                 {Rect{0, 0, 4, 4}, 16, kParamErr},            // a depth the stand-in does not draw
                 {Rect{0, 0, 32000, 32000}, 32, kMemFullErr},  // rows wider than a pixel map holds
                 {Rect{0, 0, 32000, 4000}, 32, kMemFullErr}};
    for (const auto& [bounds, depth, expected] : cases) {
        // Starts as a non-null value that is never dereferenced, so the check for null proves that
        // a refused call overwrites it.
        GWorldPtr world = reinterpret_cast<GWorldPtr>(1);
        EXPECT_EQ(qt.call<NewGWorldProc>("NewGWorld")(&world, depth, &bounds, nullptr, nullptr, 0), expected);
        EXPECT_EQ(world, nullptr);
    }
    EXPECT_EQ(qt.live(LiveKind::OffscreenWorlds), 0);
}

TEST_F(Drawing, ThePosterPictureDrawsTheFramesPixels) {
    // The first frame is all black, so the four colours can only come from the frame at the poster
    // time.
    Movie poster =
        movie(std::string("--size 8 6 --frame 000000 --frame ") + kQuadrants + " --poster-time 60");
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    qt.call<GetGWorldProc>("GetGWorld")(&savedPort, &savedDevice);
    // Counted with the movie already open, so the comparison at the end covers just the picture
    // made and killed in between.
    const int handles = qt.live(LiveKind::Handles);
    // Drawn larger than the frame: the picture scales to the rectangle.
    const Rect rect{0, 0, 12, 16};
    GWorldPtr world = newWorld(rect);
    target(poster, world);
    qt.call<EraseRectProc>("EraseRect")(&rect);
    PicHandle picture = qt.call<GetMoviePosterPictProc>("GetMoviePosterPict")(poster);
    ASSERT_NE(picture, nullptr);
    // The picture keeps the frame's own width of 8; the scaling to 16 comes from the rectangle
    // passed to DrawPicture.
    EXPECT_EQ((**picture).picFrame.right, 8);
    qt.call<DrawPictureProc>("DrawPicture")(picture, &rect);
    qt.call<KillPictureProc>("KillPicture")(picture);
    qt.call<SetGWorldProc>("SetGWorld")(savedPort, savedDevice);
    // The world is no longer the current port, but its pixels are read from memory and need none.
    // The rectangle is 12 high and 16 wide, hence width 16 and height 12.
    expectQuadrants(world, 16, 12);
    EXPECT_EQ(qt.live(LiveKind::Handles), handles);
    qt.call<DisposeGWorldProc>("DisposeGWorld")(world);
    qt.dispose(poster);
}

TEST_F(Drawing, AnEmptyPosterFrameLeavesThePictureAtTimeZero) {
    Movie empty = movie(std::string("--size 4 4 --frame ") + kQuadrants + " --frame 000000 --poster-empty");
    PicHandle poster = qt.call<GetMoviePosterPictProc>("GetMoviePosterPict")(empty);
    // The call still yields a picture when the poster is empty. Only the zero width and height of
    // its frame tell, so a null check alone is not enough.
    ASSERT_NE(poster, nullptr);
    const Rect frame = (**poster).picFrame;
    EXPECT_EQ(frame.right - frame.left, 0);
    EXPECT_EQ(frame.bottom - frame.top, 0);
    qt.call<KillPictureProc>("KillPicture")(poster);

    const Rect rect{0, 0, 4, 4};
    GWorldPtr world = newWorld(rect);
    qt.call<SetGWorldProc>("SetGWorld")(world, nullptr);
    // Time 0 holds the coloured frame, which shows that the empty poster does not affect pictures
    // taken by time.
    PicHandle first = qt.call<GetMoviePictProc>("GetMoviePict")(empty, 0);
    qt.call<DrawPictureProc>("DrawPicture")(first, &rect);
    qt.call<KillPictureProc>("KillPicture")(first);
    expectQuadrants(world, 4, 4);
    qt.call<SetGWorldProc>("SetGWorld")(nullptr, nullptr);
    qt.call<DisposeGWorldProc>("DisposeGWorld")(world);
    qt.dispose(empty);
    EXPECT_EQ(qt.live(LiveKind::Handles), 0);
}

TEST_F(Drawing, MoviesTaskDrawsTheCurrentFrameAndMovesAPlayingMovieOn) {
    // Three frames of 60 units each put the end of the movie at 180.
    Movie played = movie("--size 4 4 --frame FF0000 --frame 00FF00 --frame 0000FF --frame-duration 60");
    const Rect rect{0, 0, 4, 4};
    qt.call<SetMovieBoxProc>("SetMovieBox")(played, &rect);
    GWorldPtr world = newWorld(rect);
    target(played, world);
    // Fetches the state anew at each use, so every check sees the movie as the last call left it.
    const auto state = [&] {
        MovieState now;
        qt.call<GetMovieStateProc>("QTStandInGetMovieState")(played, &now);
        return now;
    };
    EXPECT_EQ(qt.call<UpdateMovieProc>("UpdateMovie")(played), kNoErr);
    qt.call<MoviesTaskProc>("MoviesTask")(played, 0);
    EXPECT_EQ(pixel(world, 1, 1), kRed);
    EXPECT_EQ(state().time, 0);  // a stopped movie stays where it is

    qt.call<StartMovieProc>("StartMovie")(played);
    // Each pass shows the frame at the current time and then moves on: red at 0, green at 60, blue
    // at 120. The third pass therefore leaves the time at 180.
    for (const std::uint32_t colour : {kRed, kGreen, kBlue}) {
        qt.call<MoviesTaskProc>("MoviesTask")(nullptr, 0);  // every movie, as an idle loop does
        EXPECT_EQ(pixel(world, 2, 2), colour);
    }
    EXPECT_EQ(state().time, 180);
    EXPECT_FALSE(state().playing);  // stopped at its end

    qt.call<StartMovieProc>("StartMovie")(played);  // from the end, it plays again from the start
    EXPECT_EQ(state().time, 0);
    qt.call<StopMovieProc>("StopMovie")(played);
    EXPECT_FALSE(state().playing);
    qt.call<SetGWorldProc>("SetGWorld")(nullptr, nullptr);
    qt.call<DisposeGWorldProc>("DisposeGWorld")(world);
    qt.dispose(played);
}

TEST_F(Drawing, DrawingStaysInsideTheClip) {
    Movie clipped = movie("--size 2 2 --frame 0000FF");
    const Rect rect{0, 0, 4, 4};
    GWorldPtr world = newWorld(rect);
    qt.call<SetGWorldProc>("SetGWorld")(world, nullptr);
    qt.call<EraseRectProc>("EraseRect")(&rect);
    RgnHandle saved = qt.call<NewRgnProc>("NewRgn")();
    // A new world's clip equals its bounds, so the saved region covers all 4 x 4 pixels.
    qt.call<GetClipProc>("GetClip")(saved);
    // Covers columns 0 and 1 over the full height. Pixel (1, 3) is inside; (2, 0) lies in the
    // first column outside and must keep the erased white.
    const Rect left{0, 0, 4, 2};
    qt.call<ClipRectProc>("ClipRect")(&left);
    PicHandle picture = qt.call<GetMoviePictProc>("GetMoviePict")(clipped, 0);
    qt.call<DrawPictureProc>("DrawPicture")(picture, &rect);
    EXPECT_EQ(pixel(world, 1, 3), kBlue);
    EXPECT_EQ(pixel(world, 2, 0), kWhite);
    qt.call<SetClipProc>("SetClip")(saved);
    // The same picture and rectangle as before now reach column 3, so it was the clip that held
    // the first drawing back.
    qt.call<DrawPictureProc>("DrawPicture")(picture, &rect);
    EXPECT_EQ(pixel(world, 3, 0), kBlue);
    qt.call<KillPictureProc>("KillPicture")(picture);
    qt.call<DisposeRgnProc>("DisposeRgn")(saved);
    qt.call<SetGWorldProc>("SetGWorld")(nullptr, nullptr);
    qt.call<DisposeGWorldProc>("DisposeGWorld")(world);
    qt.dispose(clipped);
    // The region and the picture are handles too, so a count of 0 shows that both were released
    // along with the movie.
    EXPECT_EQ(qt.live(LiveKind::Handles), 0);
}

}  // namespace
