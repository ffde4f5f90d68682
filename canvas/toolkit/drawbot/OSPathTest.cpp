/*
 * Drives paths made by the supplier and compares the points and types GDI+ stored with what each
 * call sequence should give. The cases cover when figures close, where arcs and lines join, and
 * how integral_ follows the argument types.
 */
#include "OSPathInterface.h"
#include "canvas_drawbot/Handles.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace zelui::drawbot;

struct PathPoint {
    float x, y;
    BYTE type;
    bool operator==(const PathPoint&) const = default;
};

// The count comes first because GDI+ fills buffers the caller has sized; the two arrays run in
// parallel, one type byte for each point.
std::vector<PathPoint> pointsOf(OSPathInterface& path) {
    INT count = 0;
    gdip::GdipGetPointCount(path.path(), &count);
    std::vector<Gdiplus::GpPointF> points(count);
    std::vector<BYTE> types(count);
    gdip::GdipGetPathPoints(path.path(), points.data(), count);
    gdip::GdipGetPathTypes(path.path(), types.data(), count);
    std::vector<PathPoint> result;
    for (INT i = 0; i < count; ++i) result.push_back({points[i].X, points[i].Y, types[i]});
    return result;
}

constexpr BYTE kStart = Gdiplus::PathPointTypeStart;
constexpr BYTE kLine = Gdiplus::PathPointTypeLine;
// Closing adds no point: it sets a flag on the figure's last one.
constexpr BYTE kClosed = Gdiplus::PathPointTypeLine | Gdiplus::PathPointTypeCloseSubpath;

class OSPath : public testing::Test {
protected:
    // gdiplus stands first so that it is built before and destroyed after the members that use
    // GDI+.
    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    PathP handle{*supplier};
    OSPathInterface& path = dynamic_cast<OSPathInterface&>(*handle);
};

// The second MoveTo closes the first figure on (10, 10), while the second figure stays open at
// (30, 20).
TEST_F(OSPath, MoveAfterLinesClosesTheFirstFigure) {
    path.MoveTo(PointT<long>{0, 0});
    path.LineTo(PointT<long>{10, 0});
    path.LineTo(PointT<long>{10, 10});
    path.MoveTo(PointT<long>{20, 20});
    path.LineTo(PointT<long>{30, 20});
    EXPECT_EQ(pointsOf(path),
              (std::vector<PathPoint>{
                  {0, 0, kStart}, {10, 0, kLine}, {10, 10, kClosed}, {20, 20, kStart}, {30, 20, kLine}}));
    EXPECT_TRUE(path.isIntegral());
}

// Points 0 and 1 are both the centre, from the line of no length, so the arc itself begins at
// point 2: centre x 50 plus radius 10 gives 60.
TEST_F(OSPath, ArcRightAfterMoveStartsAtTheCentre) {
    path.MoveTo(PointT<float>{50, 50});
    path.AddArc({50, 50}, 10, 0, 90);
    const auto points = pointsOf(path);
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points[0], (PathPoint{50, 50, kStart}));
    EXPECT_NEAR(points[2].x, 60, 1e-3);  // the arc begins at angle 0
    EXPECT_NEAR(points[2].y, 50, 1e-3);
    EXPECT_NEAR(points.back().x, 50, 1e-3);
    EXPECT_NEAR(points.back().y, 60, 1e-3);
    EXPECT_FALSE(path.isIntegral());
}

// No centre point is added here since a line came after the move; the arc ends at (50, 60), from
// where the last line runs to (0, 60).
TEST_F(OSPath, ArcAfterLineContinuesTheFigure) {
    path.MoveTo(PointT<long>{0, 0});
    path.LineTo(PointT<long>{60, 50});
    path.AddArc({50, 50}, 10, 0, 90);
    path.LineTo(PointT<long>{0, 60});
    const auto points = pointsOf(path);
    EXPECT_EQ(points[0], (PathPoint{0, 0, kStart}));
    EXPECT_EQ(points.back(), (PathPoint{0, 60, kLine})) << "the line starts where the arc ended";
    EXPECT_NEAR(points[points.size() - 2].y, 60, 1e-3);
}

TEST_F(OSPath, IntegralMarkFollowsTheForms) {
    struct Case {
        void (*add)(PathInterface&);
        bool integral;
    };
    const Case cases[] = {
        {[](PathInterface& p) {
             p.AddRect(RectT<long>{1, 2, 3, 4});
         },
         true},
        {[](PathInterface& p) {
             p.CurveTo(PointT<long>{1, 1}, PointT<long>{2, 2}, PointT<long>{3, 1});
         },
         true},
        {[](PathInterface& p) {
             p.AddRect(RectT<float>{1, 2, 3, 4});
         },
         false},
        {[](PathInterface& p) {
             p.LineTo(PointT<float>{1, 2});
         },
         false},
        {[](PathInterface& p) {
             p.CurveTo(PointT<float>{1, 1}, PointT<float>{2, 2}, PointT<float>{3, 1});
         },
         false},
    };
    for (const auto& c : cases) {
        // A fresh path for each case is needed because integral_, once false, stays false.
        PathP fresh(*supplier);
        c.add(*fresh);
        EXPECT_EQ(dynamic_cast<OSPathInterface&>(*fresh).isIntegral(), c.integral);
    }
}

// The line after ClosePath opens a new figure at (5, 5), giving four points: two of the closed
// figure and two of the new one.
TEST_F(OSPath, ClosePathReturnsToTheFigureStart) {
    path.MoveTo(PointT<long>{5, 5});
    path.LineTo(PointT<long>{15, 5});
    path.ClosePath();
    path.LineTo(PointT<long>{5, 15});
    const auto points = pointsOf(path);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1].type, kClosed);
    EXPECT_EQ(points[2], (PathPoint{5, 5, kStart}));
}

}  // namespace
