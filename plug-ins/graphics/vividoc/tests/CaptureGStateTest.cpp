// The graphics state a capture port is handed, read live from a host port
// (the path in user space on first request, paints borrowed and held), its
// detached snapshot, which outlives the port's state, and the state of a
// shading fill.
#include "vividoc_capture/GStateImpl.h"
#include "vividoc_capture/GStateSnapshot.h"

#include "PathPoints.h"
#include "PlugInClientTesting.h"
#include "kiv/inspect/kivhost.h"
#include "vividoc/HostObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using vividoc_testing::ReadPath;
using Rows = kivclient::ROVPortRows;

// A host port the test draws a state into through the protocol's rows.
class CaptureGState : public vividoc_testing::PlugInClientTest {
protected:
    // The base fixture and start() come first because the recording port is made by the running
    // host. The port handle is bound to the container and the state handle to the port, so the
    // three are made in that order. A failed ASSERT here skips the test body, but TearDown still
    // runs.
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        container = KIVHost_NewRecordingPort();
        port = CROVPort(container);
        ASSERT_FALSE(port.empty());
        state = CROVGStatePort(port);
        ASSERT_FALSE(state.empty());
    }
    // Undoes SetUp backwards: both handles are emptied while the container they refer to still
    // exists, then the container is released, and the base fixture goes last.
    void TearDown() override {
        state = CROVGStatePort();
        port = CROVPort();
        vividoc_testing::releaseContainer(container);
        PlugInClientTest::TearDown();
    }
    void concat(const KIVMatrix& m) const { port.proc<Rows::Concat>()(container, &m); }
    // Leaves a closed triangle as the port's current path without painting it, so a state made
    // afterwards still finds it there.
    void triangle() const {
        port.proc<Rows::NewPath>()(container);
        port.proc<Rows::MoveTo>()(container, 1, 2);
        port.proc<Rows::LineTo>()(container, 5, 2);
        port.proc<Rows::LineTo>()(container, 5, 6);
        port.proc<Rows::ClosePath>()(container);
    }
    // The lengths live only as long as this call. Tests that read the dash later therefore count
    // on the port keeping values of its own, not the pointer.
    void dash(std::vector<float> lengths, float phase) const {
        port.proc<Rows::SetLineDash>()(container, phase, static_cast<KIVInt32>(lengths.size()),
                                               lengths.data());
    }

    KIVContainer container = nullptr;
    CROVPort port;
    CROVGStatePort state;
};

TEST_F(CaptureGState, ThePortsCurrentPathIsAnsweredInUserSpaceOnceAndKept) {
    // Scales x by 2 and y by 3 and shifts by (10, 20), so the user point (1, 2) lies at (12, 26)
    // in device space. A path answered in device space would miss the expected values by far.
    concat({2, 0, 0, 3, 10, 20});
    triangle();
    // The clip is given before the path. An empty path is what makes GetPath ask the port for its
    // current one.
    GStateImpl gs(state, CROVPath(), CROVPath());
    const CROVPath path = gs.GetPath();
    ASSERT_FALSE(path.empty());
    const auto read = ReadPath(path);
    EXPECT_EQ(read.ops, (std::vector<KIVInt32>{kROVPathMove, kROVPathLine, kROVPathLine, kROVPathClose}));
    // Four operations give four points, because the close is read as a return to the start: (1, 2)
    // stands at both ends of the list.
    ASSERT_EQ(read.points.size(), 8u);
    const std::vector<float> expected{1, 2, 5, 2, 5, 6, 1, 2};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(read.points[i], expected[i], 1e-4) << i;
    // Handles are compared, not points, so a second path with equal contents would fail.
    EXPECT_EQ(gs.GetPath().get(), path.get()) << "the second request answers the same path";
}

TEST_F(CaptureGState, AGivenPathAndClipAreAnsweredAsGiven) {
    // The port has a current path too, and it differs from the box. An answer taken from the port
    // instead of the given path would show.
    triangle();
    const PathSegmentBuffer box(0, 0, 1, 1);
    const CROVPath given = NewROVPathFromSegments(box, 0, false, false, false, false, 0, 0);
    const CROVPath clip = NewROVPathFromSegments(box, 0, true, false, false, false, 0, 0);
    GStateImpl gs(state, clip, given);
    EXPECT_EQ(gs.GetPath().get(), given.get());
    EXPECT_EQ(gs.GetClip().get(), clip.get());
    EXPECT_EQ(gs.GetPort().get(), state.get());
}

// After IsTracing there is nothing to compare: the calls have to return without harm when there is
// no trace to write to, and DumpPath also when the path is an empty handle.
TEST_F(CaptureGState, AStateOnAPortThatDoesNotTraceWritesNothing) {
    GStateImpl gs(state, CROVPath(), CROVPath());
    EXPECT_FALSE(gs.IsTracing());
    gs.Write("%s %d", "ignored", 1);
    gs.Indent();
    gs.Outdent();
    const CROVPath none;
    gs.DumpPath(&none);
}

// The port's answer is taken as the length of the text, so the resize cuts off the zero bytes that
// were not filled.
std::string TraceText(KIVContainer port) {
    std::string text(8192, '\0');
    text.resize(KIVHost_TracingPortText(port, text.data(), text.size()));
    return text;
}

// The expected text shows the layout. Write ends each entry with a newline, Indent puts two spaces
// before the next entry, and Outdent takes them away again. Of the 3000 letters 1023 remain, which
// with a terminating null make 1024 bytes, and the newline still follows them.
TEST_F(CaptureGState, OnATracingPortTheStateWritesIndentsAndCutsLongTextAt1024Bytes) {
    ASSERT_EQ(KIVHost_InstallTracingPort(container), nullptr);
    GStateImpl gs(state, CROVPath(), CROVPath());
    ASSERT_TRUE(gs.IsTracing());
    gs.Write("%s %d", "item", 7);
    gs.Indent();
    const CROVPath none;
    gs.DumpPath(&none);
    gs.Outdent();
    const std::string longText(3000, 'x');
    gs.Write("%s", longText.c_str());
    EXPECT_EQ(TraceText(container), "item 7\n  dump path null\n" + std::string(1023, 'x') + "\n");
}

TEST_F(CaptureGState, MatrixAlphaLineStateAndPaintComeFromThePort) {
    concat({1, 0, 0, -1, 0, 100});
    port.proc<Rows::SetAlpha>()(container, 0.25f, 0);
    port.proc<Rows::SetLineWidth>()(container, 3);
    dash({4, 2}, 1);
    const float gray[] = {0.5f};
    const CROVPaint paint = NewROVConstantPaint(NewROVBaseColorSpace(0, false, false, false, false, false), gray);
    ASSERT_FALSE(paint.empty());
    // The paint's own placement differs from the port's flip, so the test can tell the two
    // matrices apart: GetColorServer must answer this one alone, not combined with the port's.
    const KIVMatrix placed{2, 0, 0, 2, 1, 1};
    port.proc<Rows::SetColorServer>()(container, paint.get(), &placed, 1);

    GStateImpl gs(state, CROVPath(), CROVPath());
    float m[6];
    gs.GetMatrix(&m);
    EXPECT_EQ(std::vector<float>(m, m + 6), (std::vector<float>{1, 0, 0, -1, 0, 100}));
    // Starts as true so that the false below must have been written by GetAlpha. It comes from the
    // 0 passed to SetAlpha.
    bool flag = true;
    EXPECT_FLOAT_EQ(gs.GetAlpha(&flag), 0.25f);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(gs.GetOverPrint());
    StrokeParams params{};
    // The second argument, the stroke adjustment flag, may be null when the caller does not want
    // it.
    gs.GetStrokeParams(&params, nullptr);
    EXPECT_FLOAT_EQ(params.width, 3);
    ASSERT_EQ(params.dashCount, 2);
    EXPECT_FLOAT_EQ(params.dash[1], 2);
    EXPECT_FLOAT_EQ(params.dashPhase, 1);

    float paintMatrix[6] = {};
    KIVInt32 flags = 0;
    const CROVPaint answered = gs.GetColorServer(&paintMatrix, &flags);
    EXPECT_EQ(answered.get(), paint.get());
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(std::vector<float>(paintMatrix, paintMatrix + 6), (std::vector<float>{2, 0, 0, 2, 1, 1}));
    // No alpha paint was set, so the answer is an empty handle. Both outputs may be null.
    EXPECT_TRUE(gs.GetAlphaServer(nullptr, nullptr).empty());
}

TEST_F(CaptureGState, ASnapshotKeepsItsDashAfterThePortMovesOn) {
    dash({6, 3, 1}, 0.5f);
    std::unique_ptr<VividocPort::GState> snapshot;
    {
        // The live state ends with this scope, so the snapshot can lean neither on it nor, after
        // the next dash call, on the values the port held.
        GStateImpl gs(state, CROVPath(), CROVPath());
        snapshot.reset(gs.Clone());
    }
    // Replaces three lengths by one. A snapshot that still read the port would now answer a count
    // of 1.
    dash({9}, 0);
    StrokeParams params{};
    snapshot->GetStrokeParams(&params, nullptr);
    ASSERT_EQ(params.dashCount, 3);
    EXPECT_EQ(std::vector<float>(params.dash, params.dash + 3), (std::vector<float>{6, 3, 1}));
    EXPECT_FLOAT_EQ(params.dashPhase, 0.5f);
    // A snapshot keeps no port, and therefore has nowhere to trace to.
    EXPECT_TRUE(snapshot->GetPort().empty());
    EXPECT_FALSE(snapshot->IsTracing());

    std::unique_ptr<VividocPort::GState> copy(snapshot->Clone());
    // The first snapshot goes before its copy is read. The parameters are fetched anew because
    // params still holds the dash pointer the first one answered.
    snapshot.reset();
    copy->GetStrokeParams(&params, nullptr);
    ASSERT_EQ(params.dashCount, 3);
    EXPECT_FLOAT_EQ(params.dash[0], 6) << "a copy of a snapshot holds dash values of its own";
}

TEST_F(CaptureGState, ASnapshotOfAnUndashedStateHasNoDashArray) {
    GStateImpl gs(state, CROVPath(), CROVPath());
    GStateSnapshot snapshot(gs);
    StrokeParams params{};
    // Any address that is not null will do, as it is never read through. It makes sure that the
    // null below was written by the snapshot and not left over.
    params.dash = reinterpret_cast<const float*>(&params);
    snapshot.GetStrokeParams(&params, nullptr);
    EXPECT_EQ(params.dashCount, 0);
    EXPECT_EQ(params.dash, nullptr);
}

TEST_F(CaptureGState, ASnapshotsSettersReplaceOneValueEach) {
    GStateImpl gs(state, CROVPath(), CROVPath());
    GStateSnapshot snapshot(gs);
    std::vector<float> lengths{2, 2};
    const StrokeParams given{5, 1, 2, 4, 2, lengths.data(), 1};
    snapshot.SetStrokeParams(&given, true);
    // Overwrites the caller's array after the call. A snapshot that had kept the pointer could now
    // answer 7 and 7, where 2 and 2 are expected.
    lengths.assign({7, 7});
    // All setters run before anything is read back, so one that disturbed a value set by another
    // would be caught.
    snapshot.SetAlpha(0.5f, true);
    snapshot.SetBlendingMode(3);
    snapshot.SetOverPrint(true);
    const float matrix[6] = {1, 2, 3, 4, 5, 6};
    snapshot.SetMatrix(&matrix);

    StrokeParams read{};
    bool adjust = false;
    snapshot.GetStrokeParams(&read, &adjust);
    EXPECT_TRUE(adjust);
    EXPECT_EQ(read.cap, 1);
    EXPECT_EQ(std::vector<float>(read.dash, read.dash + read.dashCount), (std::vector<float>{2, 2}));
    bool flag = false;
    EXPECT_FLOAT_EQ(snapshot.GetAlpha(&flag), 0.5f);
    EXPECT_TRUE(flag);
    EXPECT_EQ(snapshot.GetBlendingMode(), 3);
    EXPECT_TRUE(snapshot.GetOverPrint());
    float m[6];
    snapshot.GetMatrix(&m);
    EXPECT_EQ(std::vector<float>(m, m + 6), (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

TEST_F(CaptureGState, AShadingFillsColourPaintIsTheShadingUnplaced) {
    const float geometry[6] = {0, 0, 10, 0, 0, 0};
    const float ends[8] = {0, 0, 0, 1, 1, 1, 1, 1};
    const CROVPaint shading(KIVHost_NewShadingPaint(4, geometry, ends), true);
    triangle();
    // Takes a shading where GStateImpl takes a path. The path comes from the port, which is why
    // the triangle is drawn first.
    GStateForShFill gs(state, CROVPath(), shading);
    // Nines differ from every expected entry, so the identity and the zero flags below prove that
    // the outputs were written.
    float m[6] = {9, 9, 9, 9, 9, 9};
    KIVInt32 flags = 9;
    EXPECT_EQ(gs.GetColorServer(&m, &flags).get(), shading.get());
    EXPECT_EQ(std::vector<float>(m, m + 6), (std::vector<float>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(flags, 0);
    EXPECT_FALSE(gs.GetPath().empty()) << "its path is the port's current one";
}

TEST_F(CaptureGState, AStateWithoutAPortAnswersNoPaintsWithAnIdentityMatrix) {
    // Braces are needed here. With parentheses the line would declare a function, since all three
    // arguments could be read as parameter types.
    GStateImpl none{CROVGStatePort(), CROVPath(), CROVPath()};
    // Both requests follow the same rule: an empty paint still writes an identity matrix and zero
    // flags, so callers may use the outputs without looking at the paint first.
    for (const bool color : {true, false}) {
        float m[6] = {9, 9, 9, 9, 9, 9};
        KIVInt32 flags = 9;
        const CROVPaint paint = color ? none.GetColorServer(&m, &flags) : none.GetAlphaServer(&m, &flags);
        EXPECT_TRUE(paint.empty());
        EXPECT_EQ(std::vector<float>(m, m + 6), (std::vector<float>{1, 0, 0, 1, 0, 0})) << color;
        EXPECT_EQ(flags, 0) << color;
    }
}

}  // namespace
