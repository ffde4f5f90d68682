// Client handles of Vantry's objects over interfaces the test registers under
// Vantry's names: references taken and given back exactly, empty handles when
// a container or table is missing, arguments passed as Vantry's procedures
// take them, and what those procedures raise passed on to the caller.
#include "vividoc/VantryHandles.h"

#include "PlugInClientTesting.h"
#include "VantryRegistration.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>

namespace {

using namespace vividoc;
using vividoc_testing::newContainer;
using vividoc_testing::referenceCount;
using vividoc_testing::registerRows;
using vividoc_testing::releaseContainer;

// Runs the handle classes against small procedures that the fixture registers in Vantry's tables
// and that mostly append what they were given to this one log. Tests compare the log with an exact
// text, so both the arguments and the order of calls count, and they clear it when earlier calls
// would get in the way. Container reference counts show whether a handle added a reference or took
// over an existing one. Fixture teardown withdraws the tables again.
std::ostringstream calls;

// Serves four different rows, which all log the same words; only the place in the log tells them
// apart. The container returned carries one reference, which belongs to the caller.
KIVContainer KIV_CALL newPart(KIVContainer owner) {
    calls << "part of " << (owner ? "object" : "null") << ";";
    return newContainer("VividocTestPart", "VividocTestPartInterface");
}

// Makes a new container on each call, even for the same index, so the caller owns a reference here
// too.
KIVContainer KIV_CALL getFrame(KIVContainer, KIVInt32 index) {
    calls << "frame " << index << ";";
    return newContainer("VividocTestPart", "VividocTestPartInterface");
}

void KIV_CALL setHitArea(KIVContainer, KIVContainer movie, KIVInt32 x0, KIVInt32 y0, KIVInt32 x1,
                         KIVInt32 y1) {
    calls << "hit area " << (movie ? "movie " : "null ") << x0 << " " << y0 << " " << x1 << " " << y1 << ";";
}

// Shared by the down, over and up rows of a button, so the log shows which clip came, not which
// state it was for.
void KIV_CALL setMovie(KIVContainer, KIVContainer clip) {
    calls << "movie " << (clip ? "clip" : "null") << ";";
}

void KIV_CALL addSymbol(KIVContainer, KIVContainer object, KIVAtom name) {
    calls << "symbol " << (object ? "object" : "timeline") << " " << (name ? "named" : "unnamed") << ";";
}

// A null matrix logs the bare word, without reading through the pointer.
void KIV_CALL setMatrix(KIVContainer, const float* matrix) {
    calls << "matrix";
    for (int i = 0; matrix && i < 6; ++i) calls << " " << matrix[i];
    calls << ";";
}

// Logs nothing and raises, to show that an exception from a table procedure passes through the
// wrapper.
void KIV_CALL setDepth(KIVContainer, KIVInt32) { throw std::bad_alloc(); }

KIVContainer KIV_CALL newPort(KIVInt32 width, KIVUInt32 height, KIVInt32 kind, KIVContainer frame,
                              KIVContainer target, KIVContainer movie, KIVInt32 flags) {
    // Frame and target are compared as containers, so passing one handle for both is logged as
    // "frame as target".
    calls << "port " << width << "x" << height << " kind " << kind << " flags " << flags
          << (frame == target ? " frame as target" : " other target") << (movie ? " movie" : "") << ";";
    return newContainer("VividocTestPort", "VividocTestPortInterface");
}

KIVUInt32 KIV_CALL getDepth(KIVContainer) { return 41; }

// The rows not named get a procedure no test calls.
template <typename Rows>
void registerWith(std::initializer_list<std::pair<int, void*>> procedures) {
    // Slots are row numbers and are not checked against the 32 entries here, so a larger table
    // needs a larger array.
    void* table[32] = {};
    for (const auto& [slot, procedure] : procedures) table[slot] = procedure;
    ASSERT_TRUE(registerRows<Rows>(nullptr, table));
}

template <typename Procedure>
void* address(Procedure* procedure) {
    // The cast drops the signature, so the compiler cannot check a procedure against its row; each
    // one above must match what the handles call through that slot.
    return reinterpret_cast<void*>(procedure);
}

class VantryHandles : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        // The log outlives each test, so what the previous one left is dropped here.
        calls.str("");
        registerWith<VantryAnimationRows>({{VantryAnimationRows::NewMovieClip, address(&newPart)},
                                           {VantryAnimationRows::NewButton, address(&newPart)},
                                           {VantryAnimationRows::GetFrame, address(&getFrame)}});
        registerWith<VantryMovieClipRows>({{VantryMovieClipRows::NewFrame, address(&newPart)}});
        registerWith<VantryButtonRows>({{VantryButtonRows::NewObject, address(&newPart)},
                                        {VantryButtonRows::SetDownMovie, address(&setMovie)},
                                        {VantryButtonRows::SetOverMovie, address(&setMovie)},
                                        {VantryButtonRows::SetUpMovie, address(&setMovie)},
                                        {VantryButtonRows::SetHitArea, address(&setHitArea)}});
        registerWith<VantryFrameRows>({{VantryFrameRows::AddSymbol, address(&addSymbol)}});
        registerWith<VantryObjectRows>({{VantryObjectRows::SetMatrix, address(&setMatrix)},
                                        {VantryObjectRows::SetDepth, address(&setDepth)}});
        registerWith<ROVSWFNewPortRows>({{ROVSWFNewPortRows::NewPort, address(&newPort)},
                                         {ROVSWFNewPortRows::GetCurrentDepth, address(&getDepth)}});
    }
    void TearDown() override {
        // Withdrawn by name before the base teardown. A test may already have withdrawn one of
        // them, as the port test does.
        for (const char* name :
             {"VantryAnimationInterface", "VantryMovieClipInterface", "VantryButtonInterface",
              "VantryFrameInterface", "VantryObjectInterface", "ROVSWFNewPortInterface"})
            vividoc_testing::withdraw(name);
        PlugInClientTest::TearDown();
    }
};

TEST_F(VantryHandles, AHandleOfANullContainerHoldsNothingAndReleasesNothing) {
    const VantryFrameRef frame(nullptr);
    EXPECT_FALSE(frame);
    EXPECT_EQ(frame.table(), nullptr);
    // The registered procedure would log a symbol, so an empty log proves that the empty handle
    // stopped the call itself.
    frame.AddSymbol(VantryObjectRef(nullptr), KIV_NT_NMT::KIVStringAtom("Page1"));
    EXPECT_EQ(calls.str(), "") << "an empty handle calls nothing";
}

TEST_F(VantryHandles, AHandleAddsAReferenceAndGivesItBack) {
    KIVContainer movie = newContainer("VividocTestMovie", "VividocTestMovieInterface");
    {
        const VantryAnimationRef held(movie);
        EXPECT_TRUE(held);
        // One reference is the test's own and one the handle's; the copy adds a third. When the
        // block ends both handles give theirs back, leaving 1 for the test to release.
        EXPECT_EQ(referenceCount(movie), 2);
        const VantryAnimationRef copy = held;
        EXPECT_EQ(referenceCount(movie), 3);
    }
    EXPECT_EQ(referenceCount(movie), 1);
    releaseContainer(movie);
}

TEST_F(VantryHandles, ARefusedContainerOrAMissingTableLeavesTheHandleEmptyAndTheContainerAsItWas) {
    KIVContainer movie = newContainer("VividocTestMovie", "VividocTestMovieInterface");
    // The container now refuses a new reference. The handle must end up empty and must not release
    // what it never got, or the count would fall below 1.
    KIVHost_Test_FailAddRef(movie);
    EXPECT_FALSE(VantryAnimationRef(movie));
    EXPECT_EQ(referenceCount(movie), 1);

    KIVContainer clip = newContainer("VividocTestPart", "VividocTestPartInterface");
    // Replaces the fixture's registration, so that the handle can take its reference but gets no
    // table.
    ASSERT_TRUE(registerRows<VantryMovieClipRows>("VantryMovieClipGetID"));
    {
        const VantryMovieClipRef held(clip);
        EXPECT_FALSE(held);
        EXPECT_EQ(held.table(), nullptr);
        // Checked while the handle still lives: the reference went back during construction, not
        // in the destructor.
        EXPECT_EQ(referenceCount(clip), 1) << "the reference taken was given back";
    }
    EXPECT_EQ(referenceCount(clip), 1);
    releaseContainer(clip);
    releaseContainer(movie);
}

// Each new part comes with one reference for the caller, which its handle
// takes over: the fixture's tear-down finds no container left.
TEST_F(VantryHandles, WrappersCallVantryWithTheHandlesContainerAndAdoptWhatItMakes) {
    KIVContainer movieContainer = newContainer("VividocTestMovie", "VividocTestMovieInterface");
    const VantryAnimationRef movie(movieContainer);
    // From here only the handle's reference keeps the movie alive.
    releaseContainer(movieContainer);

    const VantryMovieClipRef clip = movie.NewMovieClip();
    const VantryButtonRef button = movie.NewButton();
    const VantryFrameRef frame = movie.GetFrame(2);
    const VantryFrameRef clipFrame = clip.NewFrame();
    const VantryObjectRef object = button.NewObject();
    for (const bool made : {bool(clip), bool(button), bool(frame), bool(clipFrame), bool(object)})
        EXPECT_TRUE(made);
    // A handle that added its own reference to a new part, instead of adopting the one it came
    // with, would make this 2.
    EXPECT_EQ(referenceCount(clip.get()), 1);
    EXPECT_EQ(referenceCount(object.get()), 1);

    button.SetDownMovie(clip);
    // An empty handle as an argument is passed on as null and the call still happens; only an
    // empty handle being called on stops it.
    button.SetOverMovie(VantryMovieClipRef());
    button.SetHitArea(movie, 0, 0, 100, 50);
    frame.AddSymbol(object, KIV_NT_NMT::KIVStringAtom("PageButton"));
    // The main timeline reaches the procedure as a null object, yet the call is made, unlike one
    // with an empty frame handle.
    frame.AddSymbol(VantryObjectRef::MainTimeline(), KIV_NT_NMT::KIVStringAtom("Main"));
    const KIVMatrix matrix{1, 0, 0, 1, 20, 40};
    object.SetMatrix(&matrix);
    EXPECT_EQ(calls.str(),
              "part of object;part of object;frame 2;part of object;part of object;movie clip;movie null;"
              "hit area movie 0 0 100 50;symbol object named;symbol timeline named;matrix 1 0 0 1 20 40;");
}

TEST_F(VantryHandles, WhatVantryRaisesReachesTheCaller) {
    KIVContainer container = newContainer("VividocTestPart", "VividocTestPartInterface");
    const VantryObjectRef object(container);
    releaseContainer(container);
    // The handle keeps its reference through the exception and gives it back when the test ends.
    EXPECT_THROW(object.SetDepth(3), std::bad_alloc);
}

TEST_F(VantryHandles, APortIsMadeForAFrameAndKeptWithItsTable) {
    KIVContainer movieContainer = newContainer("VividocTestMovie", "VividocTestMovieInterface");
    const VantryAnimationRef movie(movieContainer);
    releaseContainer(movieContainer);
    const VantryFrameRef frame = movie.GetFrame(0);
    // Drops the "frame 0" entry, so the log below holds the port call alone.
    calls.str("");
    {
        const VantryPortRef port(612, 792, 9, frame, frame, movie, 1);
        ASSERT_TRUE(port);
        EXPECT_EQ(referenceCount(port.get()), 1);
        EXPECT_EQ(port.GetCurrentDepth(), 41u);
    }
    EXPECT_EQ(calls.str(), "port 612x792 kind 9 flags 1 frame as target movie;");

    vividoc_testing::withdraw("ROVSWFNewPortInterface");
    calls.str("");
    // The frame and movie handles are still good, so only the withdrawn port table can leave this
    // handle empty.
    const VantryPortRef noPort(612, 792, 9, frame, frame, movie, 1);
    EXPECT_FALSE(noPort);
    EXPECT_EQ(calls.str(), "") << "no table, no port";
}

}  // namespace
