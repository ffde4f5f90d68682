/*
 * Drives a SWFGraphicsPort through its drawing and state methods and reads the effect back from
 * its graphics states, the movie's frames and the shapes it defines. A test opens a port, runs
 * operations on it inside call, then looks at gstates() or at heldError(), where a failed
 * operation leaves its message. Coordinates go in with y running up and are stored with y running
 * down, so on a page 100 high a y of 20 is found as 80. Containers made by the host go through
 * keep or an adopting wrapper, which takes care of their reference.
 */
#include "PortTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_zud.h"
#include "kivhandles/HostOperations.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFrame.h"
#include "swf/SwfScript.h"
#include "swf/SwfSegment.h"
#include "swf/SwfShape.h"
#include "vantryport/DepthProcedures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace vantry_testing;
using vantry::SWFGraphicsPort;

using PortOperations = PortTest;

// Stop actions alone are counted, each comparison adding 0 or 1, so a result of 1 does not say
// that the script holds nothing else.
size_t stops(swf::SwfFrame& frame) {
    size_t count = 0;
    for (const auto& action : frame.GetScript().actions()) count += action->code() == swf::ActionCode::Stop;
    return count;
}

TEST_F(PortOperations, StartsAtDepthOneWithAFlippedPageAndBlack) {
    SWFGraphicsPort& p = open(200, 100);
    EXPECT_EQ(vantry::ROVVantryGetCurrentDepth(portHandle), 1u);
    EXPECT_EQ(p.GetPortType(), 4);
    EXPECT_EQ(p.CurrentGStateLevel(), 0);
    KIVMatrix m;
    p.GetMatrix(&m);
    // Together d = -1 and ty = 100 map y to 100 - y: the port's y of 0 lands on 100, the bottom
    // edge of the page.
    EXPECT_EQ(m.d, -1);
    EXPECT_EQ(m.ty, 100);
    ASSERT_TRUE(p.gstates().current().colorPaint);
    EXPECT_EQ(p.gstates().current().colorPaint.GetType(), 0);
}

TEST_F(PortOperations, EachPortEndsItsPageWithOneStopWhereItDefines) {
    open(10, 10, true);
    closePort();
    // Opened with true, the port defines into the second frame, and its Stop goes there instead of
    // into the first.
    EXPECT_EQ(stops(*second), 1u);
    EXPECT_EQ(stops(*frame), 0u);
    open(10, 10, false);
    EXPECT_EQ(port->definitionTarget(), frame);
    closePort();
    EXPECT_EQ(stops(*frame), 1u);
    movie->as3Enabled = true;
    open(10, 10, false);
    closePort();
    // The count adds up over the ports opened on this frame. It is still the 1 left by the port
    // before, so with as3Enabled set closing a port adds no Stop.
    EXPECT_EQ(stops(*frame), 1u);
}

TEST_F(PortOperations, RectIsTwoCornersAndRMoveToIsDropped) {
    SWFGraphicsPort& p = open(200, 100);
    call([](SWFGraphicsPort& q) {
        // The four numbers are two opposite corners, not a corner and a size: x runs from 10 to 30
        // and y from 20 to 40, which the flip turns into 80 to 60. Read as a width of 30, x would
        // reach 40.
        q.Rect(10, 20, 30, 40);
        q.RMoveTo(5, 5);
    });
    const auto points = pagePoints(p.gstates());
    const std::vector<std::pair<float, float>> expected{{10, 80}, {30, 80}, {30, 60}, {10, 60}, {10, 80}};
    // Five points are the start, three further corners and the return to the start; a recorded
    // relative move would add a sixth.
    EXPECT_EQ(points, expected);
    EXPECT_EQ(p.gstates().current().path.lastOperator(), 3);
}

// The count handed to the host is the number of operators, so points needs an x, y pair for each
// of them: three pairs go with {0, 1, 1}. The caller owns the reference that comes back and has to
// keep or adopt it.
KIVContainer hostPath(std::vector<float> points, std::vector<KIVInt32> ops, bool evenOdd = false) {
    return KIV_T_MT::NewROVPathFromPoints(static_cast<KIVInt32>(ops.size()), points.data(), ops.data(),
                                          evenOdd, 0);
}

TEST_F(PortOperations, ClipPathEmptiesThePathAndClipKeepsIt) {
    SWFGraphicsPort& p = open(200, 100);
    call([](SWFGraphicsPort& q) { q.Rect(0, 0, 50, 50); });
    call([](SWFGraphicsPort& q) { q.Clip(); });
    EXPECT_EQ(p.gstates().current().path.count(), 5);
    ASSERT_TRUE(p.gstates().current().clip);
    // In page coordinates: the flip of the page is in the clip.
    float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    // The box starts inside out, with its lows above its highs. The port's y range 0 to 50 becomes
    // 100 to 50 on the page, so the low edge is 50 and the high edge 100; without the flip they
    // would be 0 and 50.
    p.gstates().current().clip.GetBoundingBox(nullptr, box);
    EXPECT_FLOAT_EQ(box[1], 50);
    EXPECT_FLOAT_EQ(box[3], 100);
    KIVContainer path = keep(hostPath({0, 0, 10, 0, 10, 10}, {0, 1, 1}));
    call([&](SWFGraphicsPort& q) { q.ClipPath(path); });
    // ClipPath clips to the path it is given, yet it also empties the current path, here the five
    // points that Clip had left in place.
    EXPECT_EQ(p.gstates().current().path.count(), 0);
    EXPECT_EQ(heldError(), "");
}

TEST_F(PortOperations, StateQueriesAnswerFixedValues) {
    SWFGraphicsPort& p = open();
    call([](SWFGraphicsPort& q) { q.SetAlpha(0.25f, 0); });
    // The getter does not read the state: 0.25 has been stored, and 1 is still answered. Code that
    // needs the alpha in force has to take it from gstates().
    EXPECT_EQ(p.GetAlpha(), 1.0f);
    EXPECT_EQ(p.GetBlendingMode(), 0);
    EXPECT_FLOAT_EQ(p.gstates().current().alpha, 0.25f);
}

TEST_F(PortOperations, StrokeParamsPointIntoTheStatesDash) {
    SWFGraphicsPort& p = open();
    const float dash[] = {4, 2, 1};
    call([&](SWFGraphicsPort& q) {
        q.SetLineWidth(3);
        q.SetLineDash(1.5f, 3, dash);
        q.SetLineCap(1);
        q.SetLineJoin(2);
        q.SetMiterLimit(7);
    });
    float width = 0, phase = 0, miter = 0;
    KIVInt32 count = 0, cap = 0, join = 0;
    const float* lengths = nullptr;
    bool flag = false;
    p.GetStrokeParams({&width, &phase, &count, &lengths, &cap, &join, &miter}, flag);
    EXPECT_TRUE(flag);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(phase, 1.5f);
    ASSERT_EQ(count, 3);
    // The address is compared, not the contents: the caller gets a pointer into the state's own
    // dash array, which holds good only while that array stays unchanged.
    EXPECT_EQ(lengths, p.gstates().current().dash.data());
    EXPECT_EQ(lengths[2], 1);
    EXPECT_EQ(cap, 1);
    EXPECT_EQ(join, 2);
    EXPECT_EQ(miter, 7);
    float onlyWidth = 0;
    KIVInt32 onlyCount = -1;
    p.GetStrokeParams({&onlyWidth, nullptr, &onlyCount, nullptr, nullptr, nullptr, nullptr}, flag);
    // Null outs are skipped, and the dash count is written only together with the lengths: with no
    // place for the lengths it stays at -1, although a place for the count was given.
    EXPECT_EQ(onlyCount, -1);
    EXPECT_EQ(onlyWidth, 3);
}

TEST_F(PortOperations, BlendModeGroupsSetAndResetTheMode) {
    SWFGraphicsPort& p = open();
    const KIV_T_MT::KIVStringAtom mode("mode"), blend("BlendMode"), other("BlendModeX");
    KIVContainer settings = keep(KIV_T_MT::NewKIVDictionary());
    auto number =
        KIV_T_MT::hostTable<kivclient::POSNumberRows>.get()->proc<kivclient::POSNumberRows::NewPOSNumber>()(
            3);
    const KIV_T_MT::CVOREdivir held(number);
    // The temporary takes a reference of its own and release() gives it up without dropping it,
    // which leaves the container one reference up.
    auto addRef = [](void* v) { KIV_T_MT::KIVContainerRef(static_cast<KIVContainer>(v)).release(); };
    // Adopting takes over an existing reference, and the temporary drops it at the end of the
    // statement.
    auto releaseValue = [](void* v) { KIV_T_MT::KIVContainerRef::adopt(static_cast<KIVContainer>(v)); };
    const KIV_T_MT::CKIVDictionary writable(settings);
    KIV_T_MT::Check(writable.writeProc<kivclient::OXMDictionaryRows::Set>()(settings, mode.atom(), held.get(),
                                                                            addRef, releaseValue));
    // The name differs from BlendMode by its last letter alone, so this shows that the whole name
    // has to match. For other groups the missing settings do no harm.
    call([&](SWFGraphicsPort& q) { q.BeginGroup(other.atom(), nullptr); });
    EXPECT_EQ(p.blendMode(), 0);
    call([&](SWFGraphicsPort& q) { q.BeginGroup(blend.atom(), settings); });
    EXPECT_EQ(p.blendMode(), 3);
    call([&](SWFGraphicsPort& q) { q.EndGroup(blend.atom()); });
    EXPECT_EQ(p.blendMode(), 0);
    EXPECT_EQ(heldError(), "");
    // A number stands where the settings dictionary belongs, so the group ends in a held error.
    call([&](SWFGraphicsPort& q) { q.BeginGroup(blend.atom(), held.get()); });
    EXPECT_NE(heldError(), "");
}

TEST_F(PortOperations, PathsFromPointsAreReadWithGetPathPointsAndOthersWithGetPathData) {
    open();
    const KIV_T_MT::CROVPath made(KIV_T_MT::CROVPath::adopt(hostPath({0, 0, 10, 0, 10, 10}, {0, 1, 1})));
    const KIVMatrix identity{1, 0, 0, 1, 0, 0};
    // An identity transform keeps the outline as it was, so the two cases differ only in how the
    // path came about, and that decides which host procedure reads it.
    const KIV_T_MT::CROVPath computed = made.Transform(&identity);
    struct Case {
        const KIV_T_MT::CROVPath* path;
        const char* read;
        const char* notRead;
    };
    const Case cases[] = {{&made, "ROVPathGetPathPointsProc", "ROVPathGetPathDataProc"},
                          {&computed, "ROVPathGetPathDataProc", "ROVPathGetPathPointsProc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        // The host's call counts keep running, so each case compares with the values from before
        // its own shape.
        const KIVInt32 read = KIVHost_Test_RowCalls(c.read), notRead = KIVHost_Test_RowCalls(c.notRead);
        swf::SwfShape* shape = movie->NewShape();
        shape->BeginDefinition();
        vantry::AddPathToShape(*shape, *c.path, nullptr, false);
        shape->EndDefinition();
        EXPECT_EQ(KIVHost_Test_RowCalls(c.read), read + 1);
        EXPECT_EQ(KIVHost_Test_RowCalls(c.notRead), notRead);
    }
}

TEST_F(PortOperations, OptionsAndThePortDictionaryHoldHostDictionaries) {
    SWFGraphicsPort& p = open();
    KIVContainer options = keep(KIV_T_MT::NewKIVDictionary());
    call([&](SWFGraphicsPort& q) { q.SetColorConvertOptions(options); });
    EXPECT_EQ(p.GetColorConvertOptions().get(), options);
    EXPECT_EQ(heldError(), "");
    const KIV_T_MT::KIVStringAtom key("key");
    const KIV_T_MT::CVOREdivir value(
        KIV_T_MT::hostTable<kivclient::POSNumberRows>.get()->proc<kivclient::POSNumberRows::NewPOSNumber>()(
            7));
    call([&](SWFGraphicsPort& q) {
        q.Set(
            key.atom(), value.get(),
            [](void* v) { KIV_T_MT::KIVContainerRef(static_cast<KIVContainer>(v)).release(); },
            [](void* v) { KIV_T_MT::KIVContainerRef::adopt(static_cast<KIVContainer>(v)); });
    });
    void* got = nullptr;
    call([&](SWFGraphicsPort& q) { got = q.Get(key.atom()); });
    EXPECT_EQ(got, value.get());
    // Get's answer carries a reference for the caller; adopting it in a temporary drops it again.
    KIV_T_MT::KIVContainerRef::adopt(static_cast<KIVContainer>(got));
    // A paint is no dictionary: the options stay.
    call([&](SWFGraphicsPort& q) { q.SetColorConvertOptions(rgb(0, 0, 0)); });
    EXPECT_EQ(heldError(), "invalid container");
    EXPECT_EQ(p.GetColorConvertOptions().get(), options);
}

TEST_F(PortOperations, AnOpenPathIsClosedUnlessKeptOpen) {
    open();
    const KIV_T_MT::CROVPath open3(KIV_T_MT::CROVPath::adopt(hostPath({0, 0, 10, 0, 10, 10}, {0, 1, 1})));
    swf::SwfPoint ends[2];
    for (bool keepOpen : {false, true}) {
        swf::SwfShape* shape = movie->NewShape();
        shape->BeginDefinition();
        vantry::AddPathToShape(*shape, open3, nullptr, keepOpen);
        ends[keepOpen] = shape->outline().currentPoint();
        shape->EndDefinition();
    }
    EXPECT_EQ(ends[0], (swf::SwfPoint{0, 0}));
    // The path ends at (10, 10), which is 200 twips each way at twenty to the unit. Closed, the
    // pen is back at the start, (0, 0).
    EXPECT_EQ(ends[1], (swf::SwfPoint{200, 200}));
}

TEST_F(PortOperations, GStateStrokePathStrokesAtLeastATenth) {
    SWFGraphicsPort& p = open(200, 100);
    call([](SWFGraphicsPort& q) {
        q.SetLineWidth(0);
        q.MoveTo(10, 50);
        q.LineTo(90, 50);
        q.GStateStrokePath();
    });
    ASSERT_EQ(heldError(), "");
    const auto points = pagePoints(p.gstates());
    ASSERT_FALSE(points.empty());
    float low = 1e9f, high = -1e9f;
    for (auto [x, y] : points) low = std::min(low, y), high = std::max(high, y);
    // The line is level, so the height of its outline is the stroke width: about 49.95 to 50.05
    // for a width of 0 that was raised to a tenth.
    EXPECT_NEAR(high - low, 0.1f, 0.02f);
}

TEST_F(PortOperations, IteratePathSegsHandsOutPagePoints) {
    open(200, 100);
    call([](SWFGraphicsPort& q) {
        q.MoveTo(1, 2);
        q.CurveTo(3, 4, 5, 6, 7, 9);
        q.ClosePath();
    });
    std::vector<float> heard;
    vantry::PathSegmentCallbacks callbacks;
    // Each callback notes a tag of the test's own, 0 for a move and 2 for a curve, before the
    // point, and answers 1 to go on.
    callbacks.moveTo = [](const float* p, void* user) {
        auto& h = *static_cast<std::vector<float>*>(user);
        h.insert(h.end(), {0, p[0], p[1]});
        return KIVInt32{1};
    };
    callbacks.curveTo = [](const float*, const float*, const float* e, void* user) {
        auto& h = *static_cast<std::vector<float>*>(user);
        h.insert(h.end(), {2, e[0], e[1]});
        return KIVInt32{1};
    };
    call([&](SWFGraphicsPort& q) { q.IteratePathSegs(callbacks, &heard); });
    // The port's y of 2 and 9 come out as 98 and 91. The curve is noted by its end point alone,
    // and closing the path adds nothing to the list.
    EXPECT_EQ(heard, (std::vector<float>{0, 1, 98, 2, 7, 91}));
}

}  // namespace
