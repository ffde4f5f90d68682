/*
 * Drives the procedure that makes a SWFGraphicsPort, fetched by name through the host's acquire
 * function as a client would fetch it. The fixture owns a watched movie with two frames through
 * their containers; the tests pass these handles in, unwrap the returned container and inspect the
 * port behind it. Releasing a port has an effect of its own, a Stop action added to a frame's
 * script, so several tests compare scripts from before and after. Bad handles and failing host
 * calls must give a null port and a report in the host's log.
 */
#include "VantryTesting.h"
#include "kiv/inspect/kivhost.h"
#include "swf/SwfScript.h"
#include "vantryport/DepthProcedures.h"
#include "vantryport/NewPortProcedure.h"
#include "vantryport/SWFClassKIVImpl.h"
#include "vantryport/SWFGraphicsPort.h"
#include "vantryport/VantryLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vantry_testing;
using Errors = kivclient::ErrorProcs<KIV_T_MT::Policy>;
using vantry::SWFGraphicsPort;

// The actions of the frame's script from the first one given on.
std::vector<swf::ActionCode> actionsOf(swf::SwfFrame& frame, size_t from = 0) {
    // Passing the script's earlier length as from gives just the actions added since; when nothing
    // was added the result is empty.
    std::vector<swf::ActionCode> codes;
    const auto& actions = frame.GetScript().actions();
    for (size_t i = from; i < actions.size(); ++i) codes.push_back(actions[i]->code());
    return codes;
}

const std::vector<swf::ActionCode> kStop{swf::ActionCode::Stop};

// The handles own what they wrap, while movie, frame and second are borrowed pointers that stay
// valid only as long as something keeps the movie alive. A test that releases a handle early must
// set it to null, because TearDown releases what the fields hold.
class NewPort : public VantryTest {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the handles are made and released within
        // its lifetime.
        VantryTest::SetUp();
        movie = new WatchedMovie(movieDeleted);
        movieHandle = vantry::VantryAnimationKIVImpl::Wrap(movie);
        frame = movie->NewFrame(true);
        second = movie->NewFrame(true);
        frameHandle = vantry::VantryFrameKIVImpl::Wrap(frame);
        secondHandle = vantry::VantryFrameKIVImpl::Wrap(second);
    }
    void TearDown() override {
        // The handles may be null by now, when the test has given them up itself.
        release(frameHandle);
        release(secondHandle);
        release(movieHandle);
        VantryTest::TearDown();
    }
    ::ROVVantryNewPortProc newPort() const {
        // The lookup yields an untyped procedure, so the type in the cast has to agree with the
        // type name in the request.
        auto procedure = reinterpret_cast<::ROVVantryNewPortProc>(
            acquire()("ROVSWFNewPortInterface", "NewPort", "ROVVantryNewPortProc"));
        EXPECT_NE(procedure, nullptr);
        return procedure;
    }
    std::string reports() const { return kivhost_testing::hostLog(KIVHostReportLog); }

    int movieDeleted = 0;
    WatchedMovie* movie = nullptr;
    swf::SwfFrame* frame = nullptr;
    swf::SwfFrame* second = nullptr;
    KIVContainer movieHandle = nullptr;
    KIVContainer frameHandle = nullptr;
    KIVContainer secondHandle = nullptr;
};

TEST_F(NewPort, KeepsItsArgumentsAndStartsAtDepthOne) {
    // No definition frame is given here, so the frame drawn into also becomes the definition
    // target, as checked below.
    KIVContainer port = newPort()(612, 792, 9, frameHandle, nullptr, movieHandle, 1);
    ASSERT_NE(port, nullptr);
    auto* made = static_cast<SWFGraphicsPort*>(vantry::ROVVantryKIVImpl::Unwrap(port));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->container(), port);
    EXPECT_EQ(made->width(), 612);
    EXPECT_EQ(made->height(), 792u);
    EXPECT_EQ(made->swfVersion(), 9);
    EXPECT_EQ(made->movie(), movie);
    EXPECT_EQ(made->frame(), frame);
    EXPECT_EQ(made->definitionTarget(), frame);
    EXPECT_TRUE(made->defineInMovie());
    EXPECT_EQ(made->GetPortType(), 4);
    EXPECT_EQ(vantry::ROVVantryGetCurrentDepth(port), 1u);
    EXPECT_NE(made->observer(), nullptr);
    release(port);
}

// The frame that defines the port's characters ends the page with one Stop
// action, unless ActionScript 3 code drives the movie.
TEST_F(NewPort, ReleasingThePortEndsThePageInItsDefinitionFrame) {
    // The two lists name only what releasing the port adds to each script, not what the script
    // already held.
    struct Case {
        const char* name;
        bool secondAsDefinition;
        bool as3;
        std::vector<swf::ActionCode> inFrame;
        std::vector<swf::ActionCode> inSecond;
    };
    const Case cases[] = {
        {"no definition frame", false, false, kStop, {}},
        {"a definition frame", true, false, {}, kStop},
        {"ActionScript 3", false, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The movie is shared by the cases, so the flag is written for each of them, also when it
        // is false.
        movie->as3Enabled = c.as3;
        KIVContainer port = newPort()(100, 100, 9, frameHandle, c.secondAsDefinition ? secondHandle : nullptr,
                                      movieHandle, 0);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(static_cast<SWFGraphicsPort*>(vantry::ROVVantryKIVImpl::Unwrap(port))->definitionTarget(),
                  c.secondAsDefinition ? second : frame);
        // Lengths are taken per case because earlier cases leave their actions behind: the first
        // puts a Stop into frame, and without the offset the second case would find it there and
        // fail.
        const size_t inFrame = frame->GetScript().actions().size();
        const size_t inSecond = second->GetScript().actions().size();
        release(port);
        EXPECT_EQ(actionsOf(*frame, inFrame), c.inFrame);
        EXPECT_EQ(actionsOf(*second, inSecond), c.inSecond);
    }
}

TEST_F(NewPort, HandlesThatHoldNoModelOrMixMoviesAreReportedAndMakeNoPort) {
    // This movie belongs to otherMovieHandle, and its frame to the movie, so both go with the
    // releases at the end.
    auto* otherMovie = new swf::SwfAnimation;
    KIVContainer otherMovieHandle = vantry::VantryAnimationKIVImpl::Wrap(otherMovie);
    KIVContainer otherFrameHandle = vantry::VantryFrameKIVImpl::Wrap(otherMovie->NewFrame(true));
    KIVContainer text = newString("not a model");
    struct Case {
        const char* name;
        KIVContainer frame;
        KIVContainer definitionFrame;
        KIVContainer movie;
        const char* report;
    };
    // A null definition frame is allowed, as the other tests show, but a handle there that wraps
    // something other than a frame is refused like a wrong frame handle. The last case has two
    // frames that agree with each other and only the movie differs.
    const Case cases[] = {
        {"null movie", frameHandle, nullptr, nullptr, "the movie handle holds no movie"},
        {"a frame as movie", frameHandle, nullptr, frameHandle, "the movie handle holds no movie"},
        {"a string as movie", frameHandle, nullptr, text, "the movie handle holds no movie"},
        {"null frame", nullptr, nullptr, movieHandle, "the frame handle holds no frame"},
        {"a movie as frame", movieHandle, nullptr, movieHandle, "the frame handle holds no frame"},
        {"a movie as definition frame", frameHandle, movieHandle, movieHandle,
         "the frame handle holds no frame"},
        {"a frame of another movie", otherFrameHandle, nullptr, movieHandle,
         "the frame belongs to another movie"},
        {"a definition frame of another movie", frameHandle, otherFrameHandle, movieHandle,
         "the frame belongs to another movie"},
        {"frames of this movie with another", frameHandle, secondHandle, otherMovieHandle,
         "the frame belongs to another movie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases expect the same text, so a report left from the case before would hide a
        // missing one.
        KIVHost_Test_ClearLog(KIVHostReportLog);
        EXPECT_EQ(newPort()(100, 100, 9, c.frame, c.definitionFrame, c.movie, 1), nullptr);
        EXPECT_NE(reports().find(c.report), std::string::npos) << reports();
    }
    EXPECT_EQ(KIVHost_Test_LiveContainersBySignature("ROVSWFNewPortKIVImpl"), 0);
    // No port was made, so none could end the page with a Stop.
    EXPECT_TRUE(actionsOf(*frame).empty());
    release(text);
    release(otherFrameHandle);
    release(otherMovieHandle);
}

// Every allocation and atom the making needs fails in turn: the failure is
// reported, no port is left over and the frame gets no Stop action.
TEST_F(NewPort, AFailingHostIsReportedAndLeavesNothingBehind) {
    for (KIVHostFailPoint point : {KIVHostFailAlloc, KIVHostFailNewStringAtom}) {
        int failures = 0;
        // The failing call moves on by one each round. Once n is past the number of calls that
        // making a port needs, the port comes out whole; 40 is just an upper bound for the search.
        for (int n = 1; n < 40; ++n) {
            SCOPED_TRACE(testing::Message() << "point " << point << ", call " << n);
            KIVHost_Test_ClearLog(KIVHostReportLog);
            // Read anew each round, since a round that does make a port adds a Stop when it is
            // released.
            const size_t actions = frame->GetScript().actions().size();
            KIVHost_Test_FailNth(point, n);
            KIVContainer port = newPort()(100, 100, 9, frameHandle, nullptr, movieHandle, 1);
            // Zero disarms the failure, so that the checks and the release below do not run into
            // it.
            KIVHost_Test_FailNth(point, 0);
            if (port == nullptr) {
                ++failures;
                EXPECT_NE(reports(), "");
                EXPECT_TRUE(actionsOf(*frame, actions).empty());
            }
            release(port);
            EXPECT_EQ(KIVHost_Test_LiveContainersBySignature("ROVSWFNewPortKIVImpl"), 0);
        }
        // Without this the test would pass even if the failure point were never reached.
        EXPECT_GT(failures, 0);
    }
}

TEST_F(NewPort, ThePortKeepsItsMovieUntilItGoes) {
    KIVContainer port = newPort()(100, 100, 9, frameHandle, nullptr, movieHandle, 1);
    ASSERT_NE(port, nullptr);
    release(frameHandle);
    release(secondHandle);
    release(movieHandle);
    // Cleared so that TearDown does not release them a second time; the port is now the only thing
    // keeping the movie.
    frameHandle = secondHandle = movieHandle = nullptr;
    EXPECT_EQ(movieDeleted, 0);
    release(port);
    EXPECT_EQ(movieDeleted, 1);
}

TEST_F(NewPort, StoredErrorsReachTheStrategistAndTheObserverStoresFatalOnes) {
    ErrorTables tables;
    ASSERT_TRUE(tables.bind());
    KIVContainer port = newPort()(100, 100, 9, frameHandle, nullptr, movieHandle, 1);
    auto* made = static_cast<SWFGraphicsPort*>(vantry::ROVVantryKIVImpl::Unwrap(port));
    // The listener reports into this object, so it is declared before the listener and outlives
    // it.
    Heard heard;
    KIVContainer listener = newObserver(tables, heard);
    made->strategist().AttachObserver(listener);

    auto setKIVError = offeredPortRow<PortRows::SetKIVError>();
    setKIVError(port, Errors::newError("page failed", "Vividoc"));
    // The listener hears the error because it is attached to the port's strategist; nothing calls
    // it directly here.
    EXPECT_EQ(heard.fatalErrors, std::vector<std::string>{"page failed"});

    // The port's own observer, told through the offered observer interface.
    auto warning = tables.observer.proc<ObserverRows::Warning>();
    auto fatalError = tables.observer.proc<ObserverRows::FatalError>();
    KIVContainer message = newString("told fatal");
    // A warning must leave the stored error as it was, whereas the fatal error sent next with the
    // same message replaces it.
    warning(made->observer(), message, nullptr);
    EXPECT_STREQ(made->CurrentKIVError().what(), "page failed");
    fatalError(made->observer(), message, nullptr);
    EXPECT_STREQ(made->CurrentKIVError().what(), "told fatal");
    release(message);
    release(port);
    release(listener);
}

// Ports are the host's containers: one may go after the library stopped.
TEST_F(NewPort, APortReleasedAfterTheLibraryStoppedGoesQuietly) {
    KIVContainer port = newPort()(100, 100, 9, frameHandle, nullptr, movieHandle, 1);
    ASSERT_NE(port, nullptr);
    // From here until StartVantry below the library is down, and the port has to be released in
    // between.
    vantry::StopVantry();
    // The host releases it as any host client would, through its own table.
    auto releaseContainer = reinterpret_cast<KIVReleaseContainerProc>(
        acquire()("KIVContainerInterface", "Release", "KIVReleaseContainerProc"));
    ASSERT_NE(releaseContainer, nullptr);
    releaseContainer(port);
    EXPECT_EQ(KIVHost_Test_LiveContainersBySignature("ROVSWFNewPortKIVImpl"), 0);
    // Started again so that TearDown and the tests that follow find the library running.
    ASSERT_EQ(vantry::StartVantry(acquire()), 1);
}

}  // namespace
