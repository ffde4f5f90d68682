// Path data of paths the graphics manager holds, read through its path interface.
#include "PlugInClientTesting.h"
#include "kiv/kiv_rov.h"
#include "vividoc/HostObjects.h"
#include "vividoc_yrf/PathData.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using namespace vividoc;

using HostPathData = vividoc_testing::PlugInClientTest;

TEST_F(HostPathData, AHostPathIsWrittenAndTestedFromItsData) {
    start();
    const float points[] = {10, 20, 30, 20, 30, 40, 10, 40, 10, 20};
    const KIVInt32 ops[] = {kROVPathMove, kROVPathLine, kROVPathLine, kROVPathLine, kROVPathClose};
    const CROVPath square = NewROVPath(5, points, ops, 0, false, false, false, false, 2.0f, 0);
    ASSERT_FALSE(square.empty());
    PathDataOptions options;
    options.closeWithLine = true;
    TSString data;
    ASSERT_TRUE(PathToDataString(square, data, options, true));
    EXPECT_EQ(data, TSString(L"M10 20L30 20L30 40L10 40L10 20z"));
    EXPECT_FALSE(PathIsEmpty(square));
    EXPECT_FALSE(HasZeroLengthSubpath(square));
    EXPECT_NEAR(MinCornerAngle(square), std::numbers::pi / 2, 1e-5);

    const CROVPath none;
    EXPECT_TRUE(PathIsEmpty(none));
    EXPECT_TRUE(PathToDataString(none, data, options, true));
    EXPECT_TRUE(data.IsEmpty());
}

// The graphics manager marks with flag 2 data that is not to be walked: no
// text comes of it, while the questions about its points are still answered.
TEST_F(HostPathData, DataTheHostMarksUnwalkableGivesNoText) {
    start();
    const float points[] = {0, 0, 10, 0, 10, 10};
    const KIVInt32 ops[] = {kROVPathMove, kROVPathLine, kROVPathLine};
    const CROVPath marked = NewROVPath(3, points, ops, 0, false, false, false, true, 1.0f, 0);
    ASSERT_FALSE(marked.empty());
    ASSERT_EQ(GetPathEntries(marked).flags & 2, 2);
    TSString data(L"left over");
    EXPECT_FALSE(PathToDataString(marked, data, PathDataOptions{}, false));
    EXPECT_EQ(data, TSString(L"left over"));
    EXPECT_FALSE(PathIsEmpty(marked));

    const CROVPath plain = NewROVPath(3, points, ops, 0, false, false, false, false, 1.0f, 0);
    ASSERT_EQ(GetPathEntries(plain).flags & 2, 0);
    EXPECT_TRUE(PathToDataString(plain, data, PathDataOptions{}, false));
    EXPECT_EQ(data, TSString(L"M0 0L10 0L10 10"));
}

}  // namespace
