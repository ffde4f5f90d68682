// A text raster starts with the graphics state of the port below: its paints
// and line state, its alpha and blending mode, the render intent and
// overprint mode only where that port has them set, its colour-conversion
// options, and its current path, placed as the raster's own transformation
// places user space.
#include "HostWithClientTest.h"
#include "PlugInClientTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_rov.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_capture/TextRasters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vividoc;
using vividoc_testing::releaseContainer;
using PortRows = kivclient::ROVPortRows;
using GStateRows = kivclient::ROVGStatePortRows;

struct Setting {
    KIVInt32 flag = -1;
    KIVInt32 value = -1;
    bool operator==(const Setting&) const = default;
};

struct Point {
    float x, y;
};

template <GStateRows::Slot Slot>
Setting setting(const CROVGStatePort& port) {
    Setting s;
    EXPECT_EQ(port.proc<Slot>()(port.get(), &s.flag, &s.value), 0);
    return s;
}

KIVUInt8 KIV_CALL collectPoint(void* points, float x, float y) {
    static_cast<std::vector<Point>*>(points)->push_back({x, y});
    return 1;
}
KIVUInt8 KIV_CALL collectCurve(void* points, float, float, float, float, float x, float y) {
    return collectPoint(points, x, y);
}

std::vector<Point> devicePath(const CROVGStatePort& port) {
    std::vector<Point> points;
    port.proc<GStateRows::IteratePathSegs>()(port.get(), &collectPoint, &collectPoint, &collectCurve, nullptr,
                                             &points);
    return points;
}

class TextRasterState : public vividoc_testing::HostWithClientTest {
protected:
    void SetUp() override {
        HostWithClientTest::SetUp();
        belowContainer = KIVHost_NewRecordingPort();
        ASSERT_NE(belowContainer, nullptr);
        below = CROVPort(belowContainer);
    }
    void TearDown() override {
        below = CROVPort();
        if (belowContainer) releaseContainer(belowContainer);
        HostWithClientTest::TearDown();
    }
    CROVRasterPort raster(const IntegerBounds& bounds, double scale) {
        return MakeTextRaster(bounds, nullptr, scale, CROVGStatePort(below));
    }

    KIVContainer belowContainer = nullptr;
    CROVPort below;
};

TEST_F(TextRasterState, TakesAlphaBlendingModeAndTheSettingsThePortBelowHasSet) {
    KIVContainer options = KIVHost_NewFunction(0, 1, 1);
    ASSERT_NE(options, nullptr);
    CallPort<PortRows::SetAlpha>(below, 0.25f, KIVInt32(0));
    CallPort<PortRows::SetBlendingMode>(below, KIVInt32(3));
    CallPort<PortRows::SetRenderIntent>(below, KIVInt32(2));
    CallPort<PortRows::SetOverPrintMode>(below, KIVInt32(1));
    CallPort<PortRows::SetColorConvertOptions>(below, options);
    releaseContainer(options);

    const CROVRasterPort made = raster({0, 0, 10, 10}, 1);
    ASSERT_FALSE(made.empty());
    const CROVGStatePort state(made.port());
    ASSERT_FALSE(state.empty());
    float alpha = 0;
    KIVInt32 flag = 0, mode = 0;
    EXPECT_EQ(state.proc<GStateRows::GetAlpha>()(state.get(), &alpha, &flag), nullptr);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    EXPECT_EQ(state.proc<GStateRows::GetBlendingMode>()(state.get(), &mode), nullptr);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(setting<GStateRows::GetRenderIntent>(state), (Setting{1, 2}));
    EXPECT_EQ(setting<GStateRows::GetOverPrintMode>(state), (Setting{1, 1}));
    KIVContainer copied = nullptr;
    made.port().proc<PortRows::GetColorConvertOptions>()(
        made.port().get(), &copied);
    EXPECT_EQ(copied, options);
}

// Settings the port below never had stay unset on the raster, rather than
// taking whatever value that port answers beside its flag.
TEST_F(TextRasterState, LeavesUnsetWhatThePortBelowHasNotSet) {
    const CROVRasterPort made = raster({0, 0, 10, 10}, 1);
    ASSERT_FALSE(made.empty());
    const CROVGStatePort state(made.port());
    EXPECT_EQ(setting<GStateRows::GetRenderIntent>(state).flag, 0);
    EXPECT_EQ(setting<GStateRows::GetOverPrintMode>(state).flag, 0);
}

// The path below is kept in device space; the raster gets it in user space,
// so it lands where the raster's scale and offset put the text.
TEST_F(TextRasterState, ReplaysTheCurrentPathThroughTheRastersOwnPlacement) {
    const KIVMatrix belowMatrix{2, 0, 0, 2, 100, 50};
    CallPort<PortRows::Concat>(below, &belowMatrix);
    CallPort<PortRows::NewPath>(below);
    CallPort<PortRows::MoveTo>(below, 3.0f, 4.0f);
    CallPort<PortRows::LineTo>(below, 7.0f, 4.0f);
    CallPort<PortRows::CurveTo>(below, 8.0f, 5.0f, 8.0f, 6.0f, 7.0f, 8.0f);
    CallPort<PortRows::ClosePath>(below);

    const IntegerBounds bounds{-5, 2, 20, 12};
    const double scale = 3;
    const CROVRasterPort made = raster(bounds, scale);
    ASSERT_FALSE(made.empty());
    const std::vector<Point> points = devicePath(CROVGStatePort(made.port()));
    const std::vector<Point> user = {{3, 4}, {7, 4}, {7, 8}};
    ASSERT_EQ(points.size(), user.size());
    for (size_t i = 0; i < user.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(points[i].x, (user[i].x - bounds.left) * scale, 1e-3);
        EXPECT_NEAR(points[i].y, (user[i].y - bounds.top) * scale, 1e-3);
    }
}

}  // namespace
