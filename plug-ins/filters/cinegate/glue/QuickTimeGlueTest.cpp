// The glue over the stand-in, and without any client library at all.
#include "QuickTimeGlue.h"

#include "quicktime/inspect/StandInControls.h"

#include <gtest/gtest.h>

namespace {

using namespace quicktime;

TEST(QuickTimeGlue, ForwardsEveryCallToTheClientLibrary) {
    cinegate::QuickTimeGlue glue;
    ASSERT_TRUE(glue.available());
    // Takes no reference of its own: the handle is good because the glue keeps the module loaded.
    HMODULE client = GetModuleHandleW(kClientModule);
    ASSERT_NE(client, nullptr);
    reinterpret_cast<ResetStandInProc>(GetProcAddress(client, "QTStandInReset"))();
    reinterpret_cast<SetMajorVersionProc>(GetProcAddress(client, "QTStandInSetMajorVersion"))(6);

    ASSERT_EQ(glue.InitializeQTML(0), kNoErr);
    ASSERT_EQ(glue.EnterMovies(), kNoErr);
    long response = 0;
    ASSERT_EQ(glue.Gestalt(kGestaltQuickTime, &response), kNoErr);
    // The major version sits in the top byte, so shifting right by 24 bits leaves the 6 set above.
    EXPECT_EQ(response >> 24, 6);
    glue.ExitMovies();
    EXPECT_FALSE(reinterpret_cast<MoviesEnteredProc>(GetProcAddress(client, "QTStandInMoviesEntered"))());
    glue.TerminateQTML();
    // One initialize and one terminate cancel out to 0; a terminate that was not forwarded would
    // leave 1.
    EXPECT_EQ(reinterpret_cast<StartCountProc>(GetProcAddress(client, "QTStandInStartCount"))(), 0);
    // Keeps version 6 from reaching the next test.
    reinterpret_cast<ResetStandInProc>(GetProcAddress(client, "QTStandInReset"))();
}

TEST(QuickTimeGlue, ForwardsTheDrawingAndMemoryCalls) {
    cinegate::QuickTimeGlue glue;
    ASSERT_TRUE(glue.available());
    HMODULE client = GetModuleHandleW(kClientModule);
    const auto live = reinterpret_cast<LiveCountProc>(GetProcAddress(client, "QTStandInLiveCount"));
    ASSERT_EQ(glue.InitializeQTML(0), kNoErr);

    const Handle handle = glue.NewHandle(16);
    ASSERT_NE(handle, nullptr);
    // Exactly 1, so this also relies on no handle being live beforehand.
    EXPECT_EQ(live(LiveKind::Handles), 1);
    glue.DisposeHandle(handle);
    EXPECT_EQ(live(LiveKind::Handles), 0);

    // The order is top, left, bottom, right: two rows of three pixels.
    const Rect bounds{0, 0, 2, 3};
    GWorldPtr world = nullptr;
    ASSERT_EQ(glue.NewGWorld(&world, 32, &bounds, nullptr, nullptr, kUseTempMem | kKeepLocal), kNoErr);
    PixMapHandle pixels = glue.GetGWorldPixMap(world);
    EXPECT_TRUE(glue.LockPixels(pixels));
    EXPECT_EQ(glue.GetPixelsState(pixels) & kPixelsLocked, kPixelsLocked);
    // A PixMapHandle is a pointer to a pointer, hence the double dereference to reach the same
    // address directly.
    EXPECT_EQ(glue.GetPixBaseAddr(pixels), (**pixels).baseAddr);
    glue.DisposeGWorld(world);
    EXPECT_EQ(live(LiveKind::OffscreenWorlds), 0);
    EXPECT_EQ(glue.GetMoviesError(), kNoErr);
    glue.TerminateQTML();
    reinterpret_cast<ResetStandInProc>(GetProcAddress(client, "QTStandInReset"))();
}

TEST(QuickTimeGlue, TheVRModuleIsLoadedForTheVRGluesLifetime) {
    // If something else held the module, the last check could not show that the glue let it go.
    ASSERT_EQ(GetModuleHandleW(kVRModule), nullptr);
    {
        // The inner block ends the glue's life before the module is looked for again.
        cinegate::QuickTimeVRGlue vr;
        ASSERT_TRUE(vr.available());
        EXPECT_NE(GetModuleHandleW(kVRModule), nullptr);
        // Not a movie the stand-in holds: no VR track.
        EXPECT_EQ(vr.QTVRGetQTVRTrack(nullptr, 1), nullptr);
        QTVRInstance instance = nullptr;
        EXPECT_EQ(vr.QTVRGetQTVRInstance(&instance, nullptr, nullptr), kParamErr);
    }
    EXPECT_EQ(GetModuleHandleW(kVRModule), nullptr);
}

TEST(QuickTimeGlue, WithoutTheLibraryEveryCallAnswersNotInitialized) {
    cinegate::QuickTimeGlue glue(L"NoSuchQuickTimeClient.dll");
    EXPECT_FALSE(glue.available());
    EXPECT_EQ(glue.InitializeQTML(0), kNotInitializedErr);
    EXPECT_EQ(glue.EnterMovies(), kNotInitializedErr);
    // A marker value: still 42 afterwards, it shows the failed call wrote nothing.
    long response = 42;
    EXPECT_EQ(glue.Gestalt(kGestaltQuickTime, &response), kNotInitializedErr);
    EXPECT_EQ(response, 42);
    // These answer nothing, so the check is that they return without calling through a null
    // pointer.
    glue.ExitMovies();
    glue.TerminateQTML();
    // The calls that answer no error answer nothing usable.
    EXPECT_EQ(glue.NewHandle(4), nullptr);
    EXPECT_EQ(glue.GetMoviesError(), kNotInitializedErr);
    EXPECT_FALSE(glue.LockPixels(nullptr));
    EXPECT_EQ(glue.MCDoAction(nullptr, kMcActionGetFlags, nullptr), kNotInitializedErr);
    EXPECT_EQ(glue.MCGetCurrentTime(nullptr, nullptr), 0);
    EXPECT_EQ(glue.GetNativeWindowPort(nullptr), nullptr);
    Movie movie = nullptr;
    EXPECT_EQ(glue.NewMovieFromFile(&movie, 1, nullptr, nullptr, 0, nullptr), kNotInitializedErr);
    glue.DisposeMovie(nullptr);

    // The VR glue fails in the same way, apart from the client glue.
    cinegate::QuickTimeVRGlue vr(L"NoSuchQuickTimeVR.qtx");
    EXPECT_FALSE(vr.available());
    EXPECT_EQ(vr.QTVRGetQTVRTrack(nullptr, 1), nullptr);
    QTVRInstance instance = nullptr;
    EXPECT_EQ(vr.QTVRGetQTVRInstance(&instance, nullptr, nullptr), kNotInitializedErr);
    EXPECT_EQ(vr.QTVRGetViewCurrentTime(nullptr), 0);
}

}  // namespace
