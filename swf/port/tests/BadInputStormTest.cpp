/*
 * Calls the library's offered procedures with handles of the wrong kind, null or already released,
 * while the test ports throw from inside. The first test draws rows and handles at random from a
 * table built out of the offered interfaces, and uses that table to decide whether an exception
 * may reach the caller and whether the answer must be released. The second test releases handles
 * first and checks the particular failure each chosen row gives.
 */
#include "TestPort.h"
#include "VantryTesting.h"
#include "kiv/inspect/kivhost.h"
#include "support/TestDepth.h"
#include "swf/SwfException.h"
#include "vantryport/ErrorInterfaces.h"
#include "vantryport/NewPortProcedure.h"
#include "vantryport/PortInterfaces.h"
#include "vantryport/SWFClassKIVImpl.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace vantry_testing;
using Errors = kivclient::ErrorProcs<KIV_T_MT::Policy>;

// Every offered row may be called with more arguments than it takes: the
// caller clears the stack, and zeros are null outs, handles and values.
using AnyRow = void*(KIV_CALL*)(KIVContainer, void*, void*, void*, void*, void*, void*, void*, void*);

struct OfferedRow {
    std::string name;
    AnyRow procedure;
    bool mayRaise;  // rows that let the caller handle exceptions
};

// The full names of a listed interface's rows whose answer is an error the caller owns.
template <typename Rows, std::size_t... I>
void addErrorAnswers(std::set<std::string>& names, std::index_sequence<I...>) {
    ((kiv::kAnswersError<kiv::ProcAt<Rows, I>> ? (names.insert(Rows::kRows[I].fullName), 0) : 0), ...);
}

// Picks rows by the type of their procedure, at compile time, so a new row that answers an error
// joins the set without an edit here. The full names match those stored in OfferedRow.
template <typename... Rows>
std::set<std::string> errorAnswers() {
    std::set<std::string> names;
    (addErrorAnswers<Rows>(names, std::make_index_sequence<Rows::kRowCount>()), ...);
    return names;
}

// Rows whose answer is an error the caller owns, and makers whose answer is a container it owns.
const std::set<std::string> kErrorAnswers = errorAnswers<PortRows, GStateRows>();
// Kept by hand, unlike kErrorAnswers: a maker missing here would have its answer left unreleased
// by the storm, and an error interface's maker would also be allowed to raise.
const std::set<std::string> kContainerAnswers = {
    "ROVVantryNewPortProc",
    "ROVVantryErrorStrategistNewProc",
    "NewExternalROVVantryErrorObserverProc",
    "NewExternalROVVantryErrorResolverProc",
};

std::vector<OfferedRow> offeredRows() {
    std::vector<OfferedRow> rows;
    auto add = [&](const vantry::OfferedInterface& offered, bool mayRaise) {
        // Makers are held to not raising even inside the error interfaces, where the other rows
        // may.
        for (const auto& row : offered.rows)
            rows.push_back({row.fullName, reinterpret_cast<AnyRow>(row.procedure),
                            mayRaise && !kContainerAnswers.count(row.fullName)});
    };
    add(vantry::NewPortInterface(), false);
    add(vantry::PortProtocolInterface(), false);
    add(vantry::GStatePortInterface(), false);
    for (const auto& offered : vantry::ErrorInterfaces()) add(offered, true);
    return rows;
}

// Each numbered case leaves by an exception, which is why none has a break. Any other kind returns
// normally: with the caller's random() % 8, kinds 5 to 7 let the port's call go on, three draws in
// eight.
void throwOneOf(int kind) {
    switch (kind) {
    case 0:
        kivclient::ThrowKIVError<KIV_T_MT::Policy>("random host error", "ROV");
    case 1:
        throw std::bad_alloc();
    case 2:
        throw std::logic_error("random logic error");
    case 3:
        throw swf::SwfException(swf::SwfErrorCode::OutOfMemory, nullptr, nullptr);
    case 4:
        throw 17;
    default:
        return;
    }
}

using BadInput = VantryTest;

TEST_F(BadInput, RandomHandlesAndThrowingPortsNeverCrashOrLeak) {
    ErrorTables tables;
    ASSERT_TRUE(tables.bind());
    // The fixed seed makes the sequence of draws repeatable, so a failing call can be reached
    // again.
    std::mt19937 random(20261214);
    std::vector<KIVContainer> owned;
    KIVContainer portHandle = nullptr, otherPortHandle = nullptr;
    TestPort* port = newTestPort(portHandle);
    TestPort* otherPort = newTestPort(otherPortHandle);
    // Both ports draw from the generator that also picks rows and handles, so each port call that
    // consults it shifts the choices after it. The lambda holds it by reference, so it must
    // outlive the ports' last call.
    for (TestPort* each : {port, otherPort})
        each->failure = [&random] { throwOneOf(static_cast<int>(random() % 8)); };
    auto makeObserver = tables.newObserver.proc<NewObserverRows::NewExternalROVVantryErrorObserver>();
    auto makeResolver = tables.newResolver.proc<NewResolverRows::NewExternalROVVantryErrorResolver>();
    // One handle of each sort the rows might be given, so that most pairings of row and handle are
    // mismatched. The observer and resolver have null callbacks.
    const KIVContainer handles[] = {
        nullptr,
        portHandle,
        otherPortHandle,
        tables.strategist.proc<StrategistRows::NewROVVantryErrorStrategist>()(nullptr),
        makeObserver(0, nullptr, VantryWarningCallback{nullptr}, VantryFatalErrorCallback{nullptr}),
        makeResolver(0, nullptr, VantryResolveCallback{nullptr}),
        newString("a string"),
        newNames({"warning"}),
        vantry::VantryAnimationKIVImpl::Wrap(new swf::SwfAnimation),
    };
    const std::vector<OfferedRow> rows = offeredRows();
    int raised = 0;
    const int kCalls = testing_support::testDepth(4000, 40000);
    for (int call = 0; call < kCalls; ++call) {
        const OfferedRow& row = rows[random() % rows.size()];
        KIVContainer handle = handles[random() % std::size(handles)];
        SCOPED_TRACE(row.name);
        // Stays null when the row raises, so the releases below never see an answer left from an
        // earlier call.
        void* answer = nullptr;
        try {
            answer =
                row.procedure(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        } catch (const KIV_T_MT::CKIVError&) {
            // An exception out of a row that may not raise ends the test here, with the row's name
            // in the trace.
            ASSERT_TRUE(row.mayRaise);
            ++raised;
        } catch (const KSMException&) {
            ASSERT_TRUE(row.mayRaise);
            ++raised;
        }
        // The answer is read as a pointer only for rows listed as giving one; for other rows the
        // void* may hold an integer or nothing meaningful.
        if (kErrorAnswers.count(row.name)) Errors::release(static_cast<KIVErr>(answer));
        if (kContainerAnswers.count(row.name)) release(static_cast<KIVContainer>(answer));
    }
    // Guards against a storm that passes without ever having reached the raising path.
    EXPECT_GT(raised, 0);
    // The calls above only borrowed these handles, so each is released once, after the last call.
    for (KIVContainer handle : handles) release(handle);
}

// A released handle is the caller's fault, which the host logs; the rows still answer.
TEST_F(BadInput, ReleasedHandlesAnswerFailureValues) {
    ErrorTables tables;
    ASSERT_TRUE(tables.bind());
    KIVContainer portHandle = nullptr;
    newTestPort(portHandle);
    release(portHandle);
    KIVContainer strategist = tables.strategist.proc<StrategistRows::NewROVVantryErrorStrategist>()(nullptr);
    release(strategist);
    auto getPortType = offeredPortRow<PortRows::GetPortType>();
    EXPECT_EQ(getPortType(portHandle), 0x40000000);
    auto isGStatePort = offeredGStateRow<GStateRows::IsGStatePort>();
    EXPECT_EQ(isGStatePort(portHandle), 0);
    auto* movie = new swf::SwfAnimation;
    KIVContainer movieHandle = vantry::VantryAnimationKIVImpl::Wrap(movie);
    KIVContainer frameHandle = vantry::VantryFrameKIVImpl::Wrap(movie->NewFrame(true));
    release(movieHandle);
    // The frame handle is still held while the movie's has been released, so the stale movie
    // handle is the bad argument here; the maker must answer null.
    EXPECT_EQ(vantry::ROVVantryNewPortProc(100, 100, 9, frameHandle, nullptr, movieHandle, 1), nullptr);
    release(frameHandle);
    auto attach = tables.strategist.proc<StrategistRows::AttachObserver>();
    // Strategist rows let the caller handle exceptions, so failure arrives as a raised error and
    // not as an answer; coming back normally is what fails the test.
    try {
        attach(strategist, nullptr);
        ADD_FAILURE() << "a released strategist was used";
    } catch (const KIV_T_MT::CKIVError& error) {
        EXPECT_NE(std::string(error.what()).find("invalid container"), std::string::npos) << error.what();
    }
    EXPECT_NE(kivhost_testing::takeProtocolLog(), "");
}

}  // namespace
