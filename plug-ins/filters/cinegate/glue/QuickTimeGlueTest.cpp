// The glue over the stand-in, and without any client library at all.
#include "QuickTimeGlue.h"

#include "quicktime/inspect/StandInControls.h"

#include <gtest/gtest.h>

namespace {

using namespace quicktime;

TEST(QuickTimeGlue, ForwardsEveryCallToTheClientLibrary) {
    cinegate::QuickTimeGlue glue;
    ASSERT_TRUE(glue.available());
    HMODULE client = GetModuleHandleW(kClientModule);
    ASSERT_NE(client, nullptr);
    reinterpret_cast<ResetStandInProc>(GetProcAddress(client, "QTStandInReset"))();
    reinterpret_cast<SetMajorVersionProc>(GetProcAddress(client, "QTStandInSetMajorVersion"))(6);

    ASSERT_EQ(glue.InitializeQTML(0), kNoErr);
    ASSERT_EQ(glue.EnterMovies(), kNoErr);
    long response = 0;
    ASSERT_EQ(glue.Gestalt(kGestaltQuickTime, &response), kNoErr);
    EXPECT_EQ(response >> 24, 6);
    glue.ExitMovies();
    EXPECT_FALSE(reinterpret_cast<MoviesEnteredProc>(GetProcAddress(client, "QTStandInMoviesEntered"))());
    glue.TerminateQTML();
    EXPECT_EQ(reinterpret_cast<StartCountProc>(GetProcAddress(client, "QTStandInStartCount"))(), 0);
    reinterpret_cast<ResetStandInProc>(GetProcAddress(client, "QTStandInReset"))();
}

TEST(QuickTimeGlue, WithoutTheLibraryEveryCallAnswersNotInitialized) {
    cinegate::QuickTimeGlue glue(L"NoSuchQuickTimeClient.dll");
    EXPECT_FALSE(glue.available());
    EXPECT_EQ(glue.InitializeQTML(0), kNotInitializedErr);
    EXPECT_EQ(glue.EnterMovies(), kNotInitializedErr);
    long response = 42;
    EXPECT_EQ(glue.Gestalt(kGestaltQuickTime, &response), kNotInitializedErr);
    EXPECT_EQ(response, 42);
    glue.ExitMovies();
    glue.TerminateQTML();
}

}  // namespace
