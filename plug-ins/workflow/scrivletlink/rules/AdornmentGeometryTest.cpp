/*
 * Checks the anchor, inset, pixel and bounds arithmetic with tables of inputs and hand-worked
 * results. Each table sits on the edges where a rule switches: the smallest marked extent, the
 * 15-unit cap, the 30-unit frame and values that are not finite. The functions keep no state, so
 * the tests and their rows can run in any order. A failing row prints its inputs to identify it.
 */
#include "AdornmentGeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace scrivletlink {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(AdornmentGeometry, FramesUnderTenUnitsInTheViewAreTooSmall) {
    // The rows around 9.99999999 pin the limit itself as large enough. In the stretched row,
    // height 9 times ratio 2 shows as 18. An infinite ratio passes as large, while infinity over
    // infinity is NaN and counts as too small.
    struct Case {
        double width, height, scale, third, fourth;
        bool tooSmall;
    } const cases[] = {
        {9, 20, 1, 1, 1, true},  // the 9-unit frame at scale 1 ...
        {9, 20, 2, 1, 1, false},  // ... and at scale 2
        {10, 10, 1, 1, 1, false},
        {9.99999999, 10, 1, 1, 1, false},
        {9.9999999, 10, 1, 1, 1, true},
        {20, 9, 1, 1, 1, true},
        {20, 9, 1, 1, 2, false},  // stretched vertically by the frame's own transform
        {20, 20, 1, -1, -0.25, true},
        {20, 20, 1, 0, 1, true},  // a degenerate transform
        {0, 0, 1, 1, 1, true},
        {kNaN, 20, 1, 1, 1, true},
        {20, kNaN, 1, 1, 1, true},
        {20, 20, kNaN, 1, 1, true},
        {20, 20, 1, kNaN, 1, true},
        {20, 20, 1, 1, kInf, false},
        {20, 20, 1, kInf, kInf, true},
        {1e300, 1e300, 1e300, 1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tooSmallToMark(c.width, c.height, c.scale, c.third, c.fourth), c.tooSmall)
            << c.width << " x " << c.height << " scale " << c.scale << " ratio " << c.fourth << "/" << c.third;
}

TEST(AdornmentGeometry, AnchorOnTheTopEdgeWithoutAFrameObject) {
    // Width 75.0000001 gives a fifth just over 15 plus the tolerance, so the cap applies; an empty
    // rectangle keeps its own corner.
    struct Case {
        TSRect bounds;
        TSPoint anchor;
    } const cases[] = {
        {{0, 0, 20, 50}, {4, 0}},         // a fifth of 20
        {{10, 5, 110, 50}, {25, 5}},      // at most 15
        {{0, 0, 75, 10}, {15, 0}},        // a fifth is exactly 15
        {{0, 0, 75.0000001, 10}, {15, 0}},
        {{0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(anchorOnTopEdge(c.bounds), c.anchor) << c.bounds.right;
}

TEST(AdornmentGeometry, AnchorsBesideTheFramePoint) {
    const TSPoint p1{100, 200};
    // The row with both flags set proves that the first one wins. The last row is narrow but tall:
    // with the first flag only the height of 100 matters, so the inset stays 15 rather than 12.
    struct Case {
        TSRect bounds;
        double iconWidth, iconHeight;
        FrameFlags flags;
        TSPoint anchor;
    } const cases[] = {
        {{0, 0, 100, 100}, 16, 16, {false, false}, {115, 185}},
        {{0, 0, 100, 100}, 16, 16, {false, true}, {85, 185}},
        {{0, 0, 100, 100}, 16, 16, {true, true}, {115, 215}},
        {{0, 0, 20, 100}, 24, 18, {false, false}, {112, 188}},  // narrow: half the icon width
        {{0, 0, 100, 20}, 24, 18, {true, false}, {109, 209}},   // low: half the icon height
        {{0, 0, 20, 100}, 24, 18, {true, false}, {115, 215}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anchorBesideFramePoint(p1, c.bounds, c.iconWidth, c.iconHeight, c.flags), c.anchor)
            << c.bounds.right << "x" << c.bounds.bottom << " " << c.flags.first << c.flags.second;
    EXPECT_EQ(anchorBesideOutline(p1, 100, 16), (TSPoint{115, 185}));
    // Width 12 is under 30, so the inset is half the icon, 7: 100 + 7 and 200 - 7.
    EXPECT_EQ(anchorBesideOutline(p1, 12, 14), (TSPoint{107, 193}));
    EXPECT_EQ(outlineInset(100), 15);
    EXPECT_EQ(outlineInset(20), 10);
}

TEST(AdornmentGeometry, IconPixelIsTheFlooredAnchorLessTheOffset) {
    // For height 18 the offset is floor(19 * 0.5) = 9, so 50.7 floors to 50 and lands on 41. The
    // row at -0.5 shows flooring rather than truncation: -1 less 8 is -9.
    struct Case {
        TSPoint anchor;
        double height;
        bool drawn;
        DevicePixel pixel;
    } const cases[] = {
        {{50.7, 30.2}, 18, true, {41, 21}},  // 24 x 18: 9 on both axes
        {{50.7, 30.2}, 16, true, {42, 22}},  // 16 x 16: 8
        {{50.7, 30.2}, 14, true, {43, 23}},  // 14 x 14: 7
        {{-0.5, -0.5}, 16, true, {-9, -9}},
        {{kNaN, 0}, 16, false, {}},
        {{0, kInf}, 16, false, {}},
        {{1e12, 0}, 16, false, {}},
        {{-1e12, 0}, 16, false, {}},
        {{0, 0}, kNaN, false, {}},
    };
    for (const Case& c : cases) {
        DevicePixel pixel;
        EXPECT_EQ(iconPixel(c.anchor, c.height, &pixel), c.drawn) << c.anchor.x << "," << c.anchor.y;
        // A refused point leaves the pixel unwritten, so there is nothing to compare.
        if (c.drawn) {
            EXPECT_EQ(pixel, c.pixel) << c.anchor.x << "," << c.anchor.y;
        }
    }
}

TEST(AdornmentGeometry, PaintedBoundsKeepTheRaisedTopAndCoverAnIconOnEitherSide) {
    // Top is 20 - (9 - 1) = 12, the sides move out by 24, and the bottom stays because 220 lies
    // below 12 + 18.
    EXPECT_EQ(paintedBounds({10, 20, 110, 220}, 18, 24), (TSRect{-14, 12, 134, 220}));
    // A frame lower than an icon still covers a whole icon below the raised top.
    EXPECT_EQ(paintedBounds({10, 20, 110, 20}, 18, 24), (TSRect{-14, 12, 134, 30}));
    // Before the icons are measured the bounds are the item's, the top one unit lower.
    EXPECT_EQ(paintedBounds({10, 20, 110, 220}, 0, 0), (TSRect{10, 21, 110, 220}));
}

}  // namespace
}  // namespace scrivletlink
