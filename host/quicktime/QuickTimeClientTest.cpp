// The stand-in as the glue meets it: loaded by its module name, every call
// resolved by its exported name.
#include "quicktime/inspect/StandInControls.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace {

using namespace quicktime;

class Client : public ::testing::Test {
protected:
    // The member initializer of module_ runs before this body, so the module is already loaded
    // when reset looks up its export.
    Client() { reset(); }
    ~Client() override {
        // The reset has to come before FreeLibrary, because it calls code inside the module.
        reset();
        FreeLibrary(module_);
    }

    template <typename Proc>
    Proc call(const char* name) const {
        const auto proc = reinterpret_cast<Proc>(GetProcAddress(module_, name));
        // ASSERT_NE cannot be used in a function that returns a value, so a missing export is
        // recorded under its name and the null pointer is still returned.
        EXPECT_NE(proc, nullptr) << name;
        return proc;
    }
    void reset() const { call<ResetStandInProc>("QTStandInReset")(); }
    int starts() const { return call<StartCountProc>("QTStandInStartCount")(); }
    bool entered() const { return call<MoviesEnteredProc>("QTStandInMoviesEntered")(); }

    HMODULE module_ = LoadLibraryW(kClientModule);
};

TEST_F(Client, StartsAndStopsInTheToolboxsOrder) {
    ASSERT_NE(module_, nullptr);
    const auto enter = call<EnterMoviesProc>("EnterMovies");
    // Entering before any InitializeQTML is refused and must leave the entered flag unset.
    EXPECT_EQ(enter(), kNotInitializedErr);
    EXPECT_FALSE(entered());

    ASSERT_EQ(call<InitializeQTMLProc>("InitializeQTML")(0), kNoErr);
    EXPECT_EQ(starts(), 1);
    ASSERT_EQ(enter(), kNoErr);
    EXPECT_TRUE(entered());
    call<ExitMoviesProc>("ExitMovies")();
    EXPECT_FALSE(entered());

    // Terminating the last start leaves the movie toolbox too.
    ASSERT_EQ(enter(), kNoErr);
    call<TerminateQTMLProc>("TerminateQTML")();
    EXPECT_EQ(starts(), 0);
    EXPECT_FALSE(entered());
    // A surplus TerminateQTML must leave the count at zero instead of making it negative.
    call<TerminateQTMLProc>("TerminateQTML")();
    EXPECT_EQ(starts(), 0);
}

TEST_F(Client, GestaltAnswersTheMajorVersionInTheHighByte) {
    const auto gestalt = call<GestaltProc>("Gestalt");
    long response = 0;
    ASSERT_EQ(gestalt(kGestaltQuickTime, &response), kNoErr);
    EXPECT_EQ(response, 0x07000000);
    for (const int major : {5, 6, 7}) {
        call<SetMajorVersionProc>("QTStandInSetMajorVersion")(major);
        ASSERT_EQ(gestalt(kGestaltQuickTime, &response), kNoErr);
        // Shifting right by 24 undoes the packing: 0x05000000 gives back 5.
        EXPECT_EQ(response >> 24, major);
    }
    // 42 is a marker value: finding it unchanged shows that an unknown selector leaves the
    // response unwritten.
    response = 42;
    EXPECT_EQ(gestalt(fourCharCode("sysv"), &response), kGestaltUndefSelectorErr);
    EXPECT_EQ(response, 42);
}

TEST_F(Client, AnyCallAnswersTheErrorATestGivesIt) {
    const auto fail = call<FailCallProc>("QTStandInFailCall");
    const auto initialize = call<InitializeQTMLProc>("InitializeQTML");
    const auto enter = call<EnterMoviesProc>("EnterMovies");
    long response = 0;
    // Each pass replaces the error set by the one before. The start count stays at 0 throughout,
    // as a failing InitializeQTML is not counted.
    for (const OSErr error : {OSErr(-2093), OSErr(-2092), OSErr(-128)}) {
        ASSERT_TRUE(fail("InitializeQTML", error));
        EXPECT_EQ(initialize(0), error);
        EXPECT_EQ(starts(), 0);
        ASSERT_TRUE(fail("Gestalt", error));
        EXPECT_EQ(call<GestaltProc>("Gestalt")(kGestaltQuickTime, &response), error);
    }
    // kNoErr lifts the injected failure. A real start is needed here, or EnterMovies would have no
    // successful path to return to below.
    ASSERT_TRUE(fail("InitializeQTML", kNoErr));
    ASSERT_EQ(initialize(0), kNoErr);
    ASSERT_TRUE(fail("EnterMovies", -2091));
    EXPECT_EQ(enter(), -2091);
    EXPECT_FALSE(entered());

    // A call that fails to stop leaves things as they were.
    ASSERT_TRUE(fail("EnterMovies", kNoErr));
    ASSERT_EQ(enter(), kNoErr);
    ASSERT_TRUE(fail("ExitMovies", -2000));
    call<ExitMoviesProc>("ExitMovies")();
    EXPECT_TRUE(entered());
    ASSERT_TRUE(fail("TerminateQTML", -2000));
    call<TerminateQTMLProc>("TerminateQTML")();
    // The start made earlier is still counted, because the injected failure returns before the
    // decrement.
    EXPECT_EQ(starts(), 1);

    EXPECT_FALSE(fail("NewMovieFromScrap", -2000));
    EXPECT_FALSE(fail(nullptr, -2000));
}

}  // namespace
