// The text ports' small ports over a host port that records what it is told:
// segments mapped through the sink's matrix, and an error reported to the
// next port kept by it and answered back.
#include "vividoc/PortSinks.h"

#include "PlugInClientTesting.h"
#include "VantryRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vividoc;
using Rows = kivclient::ROVPortRows;

// What the port was told during one test: all coordinates in one flat list, x before y, and the
// last error with the reference that came with it.
struct Recorded {
    std::vector<float> points;
    KIVErr error = nullptr;
};
// Global because the rows are plain functions, which cannot carry a pointer to the fixture. SetUp
// empties it for each test.
Recorded recorded;

// Used for both MoveTo and LineTo, so the list shows the points and their order but not which of
// the two calls brought them.
void KIV_CALL recordPoint(KIVContainer, float x, float y) {
    recorded.points.push_back(x);
    recorded.points.push_back(y);
}
void KIV_CALL recordCurve(KIVContainer, float x1, float y1, float x2, float y2, float x3, float y3) {
    recorded.points.insert(recorded.points.end(), {x1, y1, x2, y2, x3, y3});
}
// The port keeps the reference it is handed and answers a new one.
void KIV_CALL keepError(KIVContainer, KIVErr error) {
    // The older error is released before it is replaced. A null as the new error just empties the
    // slot, which is how TearDown uses it.
    if (recorded.error) KIVHost_ErrorRelease(recorded.error);
    recorded.error = error;
}
KIVErr KIV_CALL answerError(KIVContainer) {
    // The caller gets a reference of its own to release, while the port keeps the one it has. With
    // no error kept the answer is null.
    if (recorded.error) KIVHost_ErrorAddRef(recorded.error);
    return recorded.error;
}

// A port of the host's kind whose rows the test chose.
class RecordingPort : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        // The client has to run before the container is made below, since that call goes through
        // the client's bound tables.
        start();
        recorded = {};
        // Rows not named here stay null, so a test that makes the port use another row has to add
        // a function for it first.
        void* procedures[Rows::kRowCount] = {};
        procedures[Rows::MoveTo] = reinterpret_cast<void*>(recordPoint);
        procedures[Rows::LineTo] = reinterpret_cast<void*>(recordPoint);
        procedures[Rows::CurveTo] = reinterpret_cast<void*>(recordCurve);
        procedures[Rows::SetKIVError] = reinterpret_cast<void*>(keepError);
        procedures[Rows::GetKIVError] = reinterpret_cast<void*>(answerError);
        ASSERT_TRUE(vividoc_testing::registerRows<Rows>(nullptr, procedures));
        port = vividoc_testing::newContainer("VividocRecordingPort", Rows::kName);
    }
    void TearDown() override {
        // The kept error and the port are given back before the base class tears down, while the
        // tables used for the release are still bound.
        keepError(nullptr, nullptr);
        vividoc_testing::releaseContainer(port);
        PlugInClientTest::TearDown();
    }
    KIVContainer port = nullptr;
};

TEST_F(RecordingPort, ASinkMapsEveryPointThroughItsMatrix) {
    // This matrix maps x to 2x + 10 and y to 100 - y. The point (1, 2) becomes (12, 98), (3, 4)
    // becomes (16, 96), and the curve's (1, 1) becomes (12, 99).
    const TransformingPortSink sink(CROVPort(port), {2, 0, 0, -1, 10, 100});
    sink.MoveTo(1, 2);
    sink.LineTo(3, 4);
    sink.CurveTo(0, 0, 1, 1, 2, 2);
    EXPECT_EQ(recorded.points, (std::vector<float>{12, 98, 16, 96, 10, 100, 12, 99, 14, 98}));
}

TEST_F(RecordingPort, AnErrorReportedToTheNextPortIsKeptThereAndAnswered) {
    const ForwardingPort forwarding(port);
    const CKIVError answered = forwarding.ReportError(ErrorCode{0x20508});
    ASSERT_NE(answered.handle(), nullptr);
    EXPECT_EQ(answered.handle(), recorded.error) << "the port holds the error it was handed";
    EXPECT_STREQ(KIV_NT_NMT::GetKIVErrorComponent(answered).c_str(), "BvD");
    // The error from the first report is still in the port, so it is answered again. A success
    // that was passed on would have replaced it.
    EXPECT_EQ(forwarding.ReportError(kSuccess).handle(), recorded.error) << "success reports nothing";
}

TEST_F(RecordingPort, AnUnknownCodeIsAnUnknownError) {
    // A code without an entry of its own still makes an error object, whereas success and a port
    // that is empty give a null handle.
    const CKIVError error = MakeKIVErrorFromHostCode(ErrorCode{0x7FFF0001});
    EXPECT_NE(std::string(error.what()).find("unknown error"), std::string::npos) << error.what();
    EXPECT_EQ(MakeKIVErrorFromHostCode(kSuccess).handle(), nullptr);
    EXPECT_EQ(GetPortError(CROVPort()).handle(), nullptr);
}

}  // namespace

namespace {

using HostPortErrors = vividoc_testing::PlugInClientTest;

TEST_F(HostPortErrors, AnErrorReportedToAHostPortIsKeptByThePort) {
    start();
    // Takes over the reference that comes with the new port. Declared before the port handle, it
    // is destroyed after it.
    const KIV_NT_NMT::KIVContainerRef held = KIV_NT_NMT::KIVContainerRef::adopt(KIVHost_NewRecordingPort());
    const CROVPort port(held.get());
    ASSERT_FALSE(port.empty());
    // Checked before the report, so that the error found later can only come from it.
    EXPECT_EQ(GetPortError(port).handle(), nullptr);
    const CKIVError reported = ReportErrorToROVPort(port, ErrorCode{0x20508});
    ASSERT_NE(reported.handle(), nullptr);
    EXPECT_EQ(GetPortError(port).handle(), reported.handle()) << "the host's port holds what it was handed";
}

}  // namespace
