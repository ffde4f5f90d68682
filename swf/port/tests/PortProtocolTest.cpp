/*
 * Calls the procedure rows a port offers to the host and checks how results and failures cross
 * that border. A row finds the port behind a container handle and runs the operation; an exception
 * does not leave the row but becomes an error stored on the port, which its strategist may also
 * tell to the attached observer. Tests steer this through port->failure, a function that makes the
 * port's operations throw while it is set, and then read the stored error or what the observer
 * heard. Errors are counted by reference, so one received from a row has to be released by the
 * test.
 */
#include "TestPort.h"
#include "VantryTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_rov.h"
#include "kivhandles/HostOperations.h"
#include "kivhandles/ObjectModel.h"
#include "swf/SwfException.h"
#include "vantryport/DepthProcedures.h"
#include "vantryport/MyVantryErrorObserver.h"
#include "vantryport/ProcedureFamilies.h"
#include "vantryport/SWFClassKIVImpl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace vantry_testing;
using vantry::CKIVError;
using Errors = kivclient::ErrorProcs<KIV_T_MT::Policy>;

// The local copy takes over the reference added here and drops it on return, so the caller's own
// reference remains and is still the caller's to release.
std::string textOf(KIVErr error) {
    CKIVError copy(Errors::addRef(error));
    return copy.what();
}

// The handle and the port pointer stand for one object: the handle holds the reference, and the
// bare pointer is good until TearDown releases it. The observer is attached to the port's
// strategist, so fatal reports end up in heard.
class PortProtocol : public VantryTest {
protected:
    void SetUp() override {
        VantryTest::SetUp();
        ASSERT_TRUE(tables.bind());
        port = newTestPort(handle);
        observer = newObserver(tables, heard);
        port->strategist.AttachObserver(observer);
    }
    void TearDown() override {
        // Both references are dropped while the base fixture is still up; its own TearDown comes
        // last.
        release(handle);
        release(observer);
        VantryTest::TearDown();
    }
    // Many tests use this row just to make the port run and throw: it answers 4 when all goes well
    // and 0x40000000 when the call fails.
    KIVInt32 portType(KIVContainer on) const { return offeredPortRow<PortRows::GetPortType>()(on); }
    // The port's error with the caller's reference.
    KIVErr storedError() const { return offeredPortRow<PortRows::GetKIVError>()(handle); }

    ErrorTables tables;
    Heard heard;
    TestPort* port = nullptr;
    KIVContainer handle = nullptr;
    KIVContainer observer = nullptr;
};

TEST_F(PortProtocol, FailuresAreStoredByKindAndToldToTheStrategistOnce) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        std::string message;
        std::string component;
    };
    // Host errors keep both message and component, and a standard exception keeps its text under
    // the component KSM. The movie exception and the thrown int lose their own details and become
    // "external error" from Vantry.
    const Case cases[] = {
        {"host error", [] { kivclient::ThrowKIVError<KIV_T_MT::Policy>("host said no", "ROV"); },
         "host said no", "ROV"},
        {"logic error", [] { throw std::logic_error("broken invariant"); }, "broken invariant", "KSM"},
        {"movie error", [] { throw swf::SwfException(swf::SwfErrorCode::SinkWriteFailed, "sink", nullptr); },
         "external error", "Vantry"},
        {"int", [] { throw 7; }, "external error", "Vantry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, since one port serves them all: the first case hears one fatal
        // report and the three after it hear none.
        heard = Heard{};
        port->failure = c.thrower;
        EXPECT_EQ(portType(handle), 0x40000000);
        KIVErr error = storedError();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(textOf(error), c.message);
        const char* component = Errors::component(error);
        EXPECT_STREQ(component ? component : "", c.component.c_str());
        Errors::release(error);
        // The port's strategist fails at its first fatal report and stays silent afterwards.
        EXPECT_EQ(heard.fatalErrors.size(), &c == cases ? 1u : 0u);
    }
}

TEST_F(PortProtocol, OutOfMemoryIsStoredAsTheCoreError) {
    port->failure = [] { throw std::bad_alloc(); };
    EXPECT_EQ(portType(handle), 0x40000000);
    KIVErr error = storedError();
    // A failed allocation is recognised by the core's own test for its out of memory error, not by
    // a message text.
    EXPECT_TRUE(kivclient::IsKIVOutOfMemoryError<KIV_T_MT::Policy>(error));
    Errors::release(error);
    EXPECT_EQ(heard.fatalErrors.size(), 1u);
}

TEST_F(PortProtocol, ResultsAreShapedByRow) {
    port->failure = nullptr;
    EXPECT_EQ(portType(handle), 4);
    EXPECT_EQ(storedError(), nullptr);
    void* value = nullptr;
    auto key = reinterpret_cast<KIVAtom>(std::uintptr_t{21});
    EXPECT_EQ(offeredPortRow<PortRows::Get>()(&value, handle, key), nullptr);
    // The value comes back through the first argument, while the return value is kept for an
    // error.
    EXPECT_EQ(value, reinterpret_cast<void*>(std::uintptr_t{42}));
    // A failed clip is stored on the port, not answered.
    auto clip = offeredPortRow<PortRows::Clip>();
    EXPECT_EQ(clip(handle), nullptr);
    port->failure = [] { throw std::runtime_error("clip failed"); };
    EXPECT_EQ(clip(handle), nullptr);
    // Both calls answered null, so the return value does not tell them apart; the count of 2 shows
    // that the failing call reached the port as well.
    EXPECT_EQ(port->clips, 2);
}

// A port keeps no entries to hand on: asking for a clone or a copy of its
// entries answers an error, and no clone, and leaves the port able to draw.
TEST_F(PortProtocol, CopiesOfThePortsEntriesAreRefusedWithAnError) {
    port->failure = nullptr;
    // Starting from a real handle shows that the row itself writes null; a variable that was null
    // from the start would prove nothing.
    KIVContainer clone = handle;
    // The wrapper takes over the reference of the answered error and drops it when the test ends,
    // so no release follows.
    const CKIVError cloned(offeredPortRow<PortRows::Clone>()(handle, &clone));
    EXPECT_EQ(cloned.what(), std::string("a port cannot be cloned"));
    EXPECT_EQ(clone, nullptr);
    const CKIVError copied(offeredPortRow<PortRows::CopyEntries>()(handle, handle));
    EXPECT_EQ(copied.what(), std::string("a port has no entries to copy"));
    // These refusals go straight to the caller and are not stored, so later rows that answer the
    // stored error do not bring them up.
    EXPECT_EQ(storedError(), nullptr);
}

TEST_F(PortProtocol, SettersOfRows15To18AnswerTheStoredErrorWithANewReferenceEachCall) {
    auto setRenderIntent = offeredPortRow<PortRows::SetRenderIntent>();
    auto setOverPrintMode = offeredPortRow<PortRows::SetOverPrintMode>();
    EXPECT_EQ(setRenderIntent(handle, 1), nullptr);
    port->failure = [] { throw std::runtime_error("intent"); };
    KIVErr first = setRenderIntent(handle, 1);
    port->failure = nullptr;
    // This call succeeds, yet it answers the error left by the setter before it: the rows report
    // what the port holds, not how their own work went. The two answers are one error with two
    // references, hence two releases.
    KIVErr second = setOverPrintMode(handle, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(textOf(first), "intent");
    Errors::release(first);
    Errors::release(second);
    // Without a port there is no stored error to answer, so a null handle looks like success to
    // the caller.
    EXPECT_EQ(setRenderIntent(nullptr, 1), nullptr);
}

TEST_F(PortProtocol, ReservedOperationsRaiseUnsupportedWhichIsStored) {
    using Reserved = void (vantry::ROVBasePortKIVImpl::*)();
    const Reserved reserved[] = {
        &vantry::ROVBasePortKIVImpl::Reserved1, &vantry::ROVBasePortKIVImpl::Reserved2,
        &vantry::ROVBasePortKIVImpl::Reserved3, &vantry::ROVBasePortKIVImpl::Reserved4,
        &vantry::ROVBasePortKIVImpl::Reserved5, &vantry::ROVBasePortKIVImpl::Reserved6,
    };
    for (Reserved operation : reserved) {
        // The operation is called through PortCall, which catches what it throws and stores it on
        // the port, as happens for a call from the host.
        vantry::PortCall(handle, [&](vantry::ROVVantryKIVImpl& on) { (on.*operation)(); });
        KIVErr error = storedError();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(textOf(error), "unsupported port operation");
        EXPECT_STREQ(Errors::component(error), "Vantry");
        Errors::release(error);
    }
}

TEST_F(PortProtocol, TwoStoredErrorsKeepTheSecond) {
    port->failure = [] { throw std::runtime_error("first"); };
    portType(handle);
    port->failure = [] { throw std::runtime_error("second"); };
    portType(handle);
    KIVErr error = storedError();
    // The later failure takes the place of the first, so a port holds one error at a time and the
    // earlier text is gone.
    EXPECT_EQ(textOf(error), "second");
    Errors::release(error);
}

TEST_F(PortProtocol, SetKIVErrorStoresTakingOverTheCallersReference) {
    auto setKIVError = offeredPortRow<PortRows::SetKIVError>();
    setKIVError(handle, nullptr);
    EXPECT_EQ(storedError(), nullptr);
    // The new error's one reference passes to the port, so the test releases only the one it gets
    // from storedError.
    setKIVError(handle, Errors::newError("page failed", "Vividoc"));
    KIVErr error = storedError();
    EXPECT_EQ(textOf(error), "page failed");
    Errors::release(error);
    // One entry shows that setting null before was not reported as a failure.
    EXPECT_EQ(heard.fatalErrors, std::vector<std::string>{"page failed"});
    // No port to keep it: the reference is dropped (the fixture's balance check sees a leak).
    setKIVError(observer, Errors::newError("lost", "Vividoc"));
    setKIVError(nullptr, Errors::newError("lost", "Vividoc"));
}

TEST_F(PortProtocol, HandlesWithoutAPortAnswerTheFailureValueAndAreReported) {
    // Emptied first, so that the text looked for below can only come from these calls.
    KIVHost_Test_ClearLog(KIVHostReportLog);
    KIVContainer text = newString("not a port");
    // The wrong handles are null, a container of another class and a plain string.
    for (KIVContainer wrong : {static_cast<KIVContainer>(nullptr), observer, text}) {
        EXPECT_EQ(portType(wrong), 0x40000000);
        EXPECT_EQ(offeredPortRow<PortRows::GetKIVError>()(wrong), nullptr);
        // This row answers nothing, so a report is the only trace a wrong handle can leave here.
        offeredPortRow<PortRows::MoveTo>()(wrong, 1, 2);
    }
    release(text);
    EXPECT_NE(kivhost_testing::hostLog(KIVHostReportLog).find("no port behind the handle"),
              std::string::npos);
}

TEST_F(PortProtocol, ReleasedPortContainerIsNotUsed) {
    // The temporary adds a reference and gives it up to extra; releasing that brings the count
    // back to where it was, and the port has to live on under the handle the fixture still holds.
    KIVContainer extra = KIV_T_MT::KIVContainerRef(handle).release();
    release(extra);
    EXPECT_EQ(vantry::ROVVantryKIVImpl::Unwrap(handle), port);
    EXPECT_EQ(port->container(), handle);
}

TEST_F(PortProtocol, PortObserverStoresFatalErrorsOnly) {
    // This observer writes its errors into the port it is built on. Being a local, it is gone
    // before TearDown releases that port.
    auto portObserver = vantry::MakeClientObserver(std::make_unique<vantry::MyVantryErrorObserver>(*port));
    KIVContainer message = newString("told fatal");
    portObserver.Warning(message, nullptr);
    EXPECT_EQ(storedError(), nullptr);
    portObserver.FatalError(message, nullptr);
    // Released before the error is read, so the stored error has to hold the text by itself.
    release(message);
    KIVErr error = storedError();
    EXPECT_EQ(textOf(error), "told fatal");
    EXPECT_STREQ(Errors::component(error), "Vantry");
    Errors::release(error);
}

TEST_F(PortProtocol, AFailingStrategistDoesNotKeepTheErrorFromBeingStored) {
    KIVHost_Test_RemoveRow("ROVVantryErrorStrategistInterface", "ROVVantryErrorStrategistError");
    // Procedures already looked up stay in use until the host's unregister count moves, so
    // removing the row needs this step to take effect.
    KIVHost_Test_BumpUnregisterCount();
    port->failure = [] { throw std::runtime_error("stored anyway"); };
    EXPECT_EQ(portType(handle), 0x40000000);
    KIVErr error = storedError();
    EXPECT_EQ(textOf(error), "stored anyway");
    Errors::release(error);
    // The removal changes the host itself and not this port, so the row is put back before the
    // test ends.
    KIVHost_Test_RestoreRow("ROVVantryErrorStrategistInterface", "ROVVantryErrorStrategistError");
    kivhost_testing::takeProtocolLog();
}

TEST_F(PortProtocol, DepthIsSixteenBitsAndFailuresAreReported) {
    EXPECT_EQ(vantry::ROVVantryGetCurrentDepth(handle), 1u);
    vantry::ROVVantrySetCurrentDepth(handle, 0x12345);
    // The low sixteen bits are kept: 0x12345 loses its leading 1 and is read back as 0x2345, with
    // no error.
    EXPECT_EQ(vantry::ROVVantryGetCurrentDepth(handle), 0x2345u);
    KIVHost_Test_ClearLog(KIVHostReportLog);
    // A wrong handle reads as depth 0, unlike a new port, which starts at 1.
    EXPECT_EQ(vantry::ROVVantryGetCurrentDepth(observer), 0u);
    vantry::ROVVantrySetCurrentDepth(nullptr, 3);
    EXPECT_NE(kivhost_testing::hostLog(KIVHostReportLog).find("no port behind the handle"),
              std::string::npos);
}

TEST_F(PortProtocol, TextRowsBindTheFontEngineMakersAgainAfterTheHostWithdrewAnything) {
    using kivclient::FZNewTextListRows;
    using kivclient::FZNewTextRows;
    KIVContainer list = KIV_T_MT::NewEmptyFZTextList();
    ASSERT_NE(list, nullptr);
    // The four text rows take the same arguments.
    struct Case {
        const char* row;
        kiv::ProcAt<PortRows, PortRows::Show> show;
        const char* makers;
        int rows;
        // Says whether the row is given the list; the two rows without one get null in its place.
        bool showsTheList;
    };
    const Case cases[] = {
        {"Show", offeredPortRow<PortRows::Show>(), FZNewTextListRows::kName, FZNewTextListRows::kRowCount,
         true},
        {"TextClip", offeredPortRow<PortRows::TextClip>(), FZNewTextListRows::kName,
         FZNewTextListRows::kRowCount, true},
        {"ShowNoList", offeredPortRow<PortRows::ShowNoList>(), FZNewTextRows::kName, FZNewTextRows::kRowCount,
         false},
        {"TextClipNoList", offeredPortRow<PortRows::TextClipNoList>(), FZNewTextRows::kName,
         FZNewTextRows::kRowCount, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto show = c.show;
        KIVHost_Test_BumpUnregisterCount();
        const KIVInt32 before = KIVHost_Test_AcquireCount(c.makers);
        EXPECT_EQ(show(handle, c.showsTheList ? list : nullptr, 1, nullptr), nullptr);
        // After the count moved, the first call looks up each row of the makers' table once more.
        // The second call below finds the count unchanged and looks up none.
        EXPECT_EQ(KIVHost_Test_AcquireCount(c.makers), before + c.rows);
        show(handle, c.showsTheList ? list : nullptr, 1, nullptr);
        EXPECT_EQ(KIVHost_Test_AcquireCount(c.makers), before + c.rows);
    }
    // Eight calls were made, but this counter follows Show alone, which ran twice.
    EXPECT_EQ(port->shows, 2);
    release(list);
}

TEST_F(PortProtocol, ShowFailsWhenTheTextListMakersAreGone) {
    auto show = offeredPortRow<PortRows::Show>();
    KIVContainer list = KIV_T_MT::NewEmptyFZTextList();
    KIVHost_Test_RemoveRow("FZNewTextListInterface", "FZNewTextListProc");
    KIVHost_Test_BumpUnregisterCount();
    // Null is answered although the text was not shown; the failure can be seen only in the stored
    // error.
    EXPECT_EQ(show(handle, list, 1, nullptr), nullptr);
    EXPECT_EQ(port->shows, 0);
    // With its row gone the table gives no address at all, instead of the one it had found
    // earlier.
    EXPECT_EQ(KIV_T_MT::hostTable<kivclient::FZNewTextListRows>.address(0), nullptr);
    KIVErr error = storedError();
    EXPECT_NE(error, nullptr);
    Errors::release(error);
    KIVHost_Test_RestoreRow("FZNewTextListInterface", "FZNewTextListProc");
    // Putting the row back is not noticed by itself: the count has to move again before the table
    // is bound anew.
    KIVHost_Test_BumpUnregisterCount();
    show(handle, list, 1, nullptr);
    EXPECT_EQ(port->shows, 1);
    EXPECT_NE(KIV_T_MT::hostTable<kivclient::FZNewTextListRows>.address(0), nullptr);
    release(list);
}

// Runs the graphics state rows on the same port and observer, and adds a way to leave an old error
// on the port.
class GStatePort : public PortProtocol {
protected:
    // Lets one call throw and then clears the thrower, so the error stays stored while the
    // operations that follow work normally.
    void fail(const char* message) {
        port->failure = [message] { throw std::runtime_error(message); };
        portType(handle);
        port->failure = nullptr;
    }
};

// Compares field by field without tolerance, which suits the small whole numbers used here. The
// tests wrap it in EXPECT_TRUE because EXPECT_EQ would not find an operator declared in this
// unnamed namespace.
bool operator==(const KIVMatrix& a, const KIVMatrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

TEST_F(GStatePort, SetMatrixOfNullIsTheIdentityAndGetMatrixCopiesIt) {
    auto setMatrix = offeredGStateRow<GStateRows::SetMatrix>();
    auto getMatrix = offeredGStateRow<GStateRows::GetMatrix>();
    KIVMatrix seen{};
    getMatrix(handle, &seen);
    EXPECT_TRUE(seen == (KIVMatrix{2, 0, 0, 2, 0, 0}));
    // Null is a valid argument and resets the matrix: the scale of 2 the test port starts with
    // becomes 1.
    setMatrix(handle, nullptr);
    getMatrix(handle, &seen);
    EXPECT_TRUE(seen == (KIVMatrix{1, 0, 0, 1, 0, 0}));
    const KIVMatrix shifted{1, 0, 0, 1, 5, 6};
    setMatrix(handle, &shifted);
    EXPECT_TRUE(port->matrix == shifted);
}

TEST_F(GStatePort, KSMMatrixIsOneAddressPerThreadHoldingThePortAskedLast) {
    auto ksmMatrix = offeredGStateRow<GStateRows::GetKSMMatrix>();
    KIVContainer otherHandle = nullptr;
    TestPort* other = newTestPort(otherHandle);
    other->matrix = KIVMatrix{3, 0, 0, 3, 1, 1};
    const KIVMatrix* first = ksmMatrix(handle);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(*first == port->matrix);
    // The second port's matrix is written to the same place, so what first points to changes under
    // its holder. A caller that needs a matrix for longer has to copy it before asking again on
    // this thread.
    EXPECT_EQ(ksmMatrix(otherHandle), first);
    EXPECT_TRUE(*first == other->matrix);
    other->failure = [] { throw std::runtime_error("no matrix"); };
    EXPECT_EQ(ksmMatrix(otherHandle), nullptr);
    // A failing call answers null but leaves the storage alone, so the last good matrix can still
    // be read there.
    EXPECT_TRUE(*first == (KIVMatrix{3, 0, 0, 3, 1, 1}));
    const KIVMatrix* onAnotherThread = nullptr;
    // The address is only compared afterwards, not read through, since the storage of that thread
    // ends with it.
    std::thread([&] { onAnotherThread = ksmMatrix(handle); }).join();
    EXPECT_NE(onAnotherThread, first);
    release(otherHandle);
}

TEST_F(GStatePort, GetAlphaFillsOnlyGivenOutsAndAnswersAHeldError) {
    auto getAlpha = offeredGStateRow<GStateRows::GetAlpha>();
    EXPECT_EQ(getAlpha(handle, nullptr, nullptr), nullptr);
    float alpha = 0;
    KIVInt32 flag = 0;
    EXPECT_EQ(getAlpha(handle, &alpha, &flag), nullptr);
    EXPECT_EQ(alpha, 0.5f);
    EXPECT_EQ(flag, 1);
    fail("earlier failure");
    // A marker that shows the out is left alone: while an error is held, the row answers it and
    // does not write the alpha of 0.5.
    alpha = -1;
    KIVErr first = getAlpha(handle, &alpha, nullptr);
    KIVErr second = getAlpha(handle, &alpha, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(textOf(first), "earlier failure");
    EXPECT_EQ(alpha, -1);
    Errors::release(first);
    Errors::release(second);
}

TEST_F(GStatePort, ServerQueriesWriteNullFirstEvenWithoutAPort) {
    auto getColorServer = offeredGStateRow<GStateRows::GetColorServer>();
    // Filled with a real container so that null afterwards must have been written by the row,
    // which happens with and without a port.
    KIVContainer server = observer;
    EXPECT_EQ(getColorServer(nullptr, &server, nullptr, nullptr), 0);
    EXPECT_EQ(server, nullptr);
    server = observer;
    EXPECT_EQ(getColorServer(handle, &server, nullptr, nullptr), 0);
    EXPECT_EQ(server, nullptr);
}

TEST_F(GStatePort, IsGStatePortOnlyForPortContainers) {
    auto isGStatePort = offeredGStateRow<GStateRows::IsGStatePort>();
    KIVContainer text = newString("not a port");
    EXPECT_EQ(isGStatePort(handle), 1);
    EXPECT_EQ(isGStatePort(observer), 0);
    EXPECT_EQ(isGStatePort(text), 0);
    EXPECT_EQ(isGStatePort(nullptr), 0);
    // A wrapped animation is a container of this library too, so belonging to it is not enough to
    // count as a port. The new animation goes with its container; releasing that is the whole
    // cleanup.
    KIVContainer movie = vantry::VantryAnimationKIVImpl::Wrap(new swf::SwfAnimation);
    EXPECT_EQ(isGStatePort(movie), 0);
    release(movie);
    release(text);
}

TEST_F(GStatePort, FixedAndConstantAnswers) {
    EXPECT_EQ(offeredGStateRow<GStateRows::PSPassThrough>()(), 0);
    KIVInt32 options = -1;
    EXPECT_EQ(offeredGStateRow<GStateRows::GetGStateColorOptions>()(handle, &options), 0);
    EXPECT_EQ(options, 0);
}

// The walk hands segments on until a callback answers 0, and the row says
// whether it reached the end of the path.
struct Walk {
    int stopAt = -1;  // the segment whose callback answers 0
    std::vector<float> heard;
    // Notes the point first and answers afterwards, so the segment that stops the walk is still in
    // the list. With stopAt 2, the third call brings the list to six numbers, 6 / 2 - 1 is 2, and
    // the answer is 0. A stopAt of -1 matches no segment.
    KIVUInt8 hear(float x, float y) {
        heard.insert(heard.end(), {x, y});
        return stopAt == static_cast<int>(heard.size() / 2) - 1 ? 0 : 1;
    }
};
// Serves for moves and for lines, which both bring a single point.
KIVUInt8 KIV_CALL walkPoint(void* walk, float x, float y) { return static_cast<Walk*>(walk)->hear(x, y); }
// The control points are dropped and the end point is kept, so a curve adds two numbers like the
// other segments.
KIVUInt8 KIV_CALL walkCurve(void* walk, float, float, float, float, float x, float y) {
    return static_cast<Walk*>(walk)->hear(x, y);
}
// A close has no point; 0, 0 is noted in its place because the segment index is worked out from
// two numbers per segment.
KIVUInt8 KIV_CALL walkClose(void* walk) { return static_cast<Walk*>(walk)->hear(0, 0); }

TEST_F(GStatePort, IteratePathSegsStopsWhereACallbackSaysAndAnswersWhetherItWalkedToTheEnd) {
    const auto iterate = offeredGStateRow<GStateRows::IteratePathSegs>();
    const struct {
        const char* name;
        bool onPort;
        int stopAt;
        // 1 means that no callback stopped the walk. Stopping at the close hears the same points
        // as the whole path and still gives 0.
        KIVInt32 answer;
        std::vector<float> heard;
    } cases[] = {
        {"whole path", true, -1, 1, {1, 2, 3, 4, 9, 10, 0, 0}},
        {"stopped at the move", true, 0, 0, {1, 2}},
        {"stopped at the curve", true, 2, 0, {1, 2, 3, 4, 9, 10}},
        {"stopped at the close", true, 3, 0, {1, 2, 3, 4, 9, 10, 0, 0}},
        {"no port", false, -1, 0, {}},
    };
    for (const auto& c : cases) {
        Walk walk{c.stopAt, {}};
        EXPECT_EQ(iterate(c.onPort ? handle : nullptr, walkPoint, walkPoint, walkCurve, walkClose, &walk),
                  c.answer)
            << c.name;
        EXPECT_EQ(walk.heard, c.heard) << c.name;
    }
    Walk skipping;
    // A missing callback skips its segments without stopping the walk: only the line's point is
    // heard, and the answer is still 1.
    EXPECT_EQ(iterate(handle, nullptr, walkPoint, nullptr, nullptr, &skipping), 1);
    EXPECT_EQ(skipping.heard, (std::vector<float>{3, 4}));
}

}  // namespace
