// Where a state row's thumbnail lands in its cell: the box, a preview reduced
// into it and centred, the placeholder square without one, previews that
// cannot be scaled, cells too small for the box, and the checkerboard.
#include "StateThumbnailGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace knobwell;

constexpr TSRect kSmallCell{28, 0, 68, 39};  // 40 by 39, as the small thumbnails' rows hold it

TEST(StateThumbnailGeometry, TheBoxIsTheCellInsetByThree) {
    const TSRect box = ThumbnailBox(kSmallCell);
    EXPECT_EQ(box, (TSRect{3, 3, 37, 36}));  // 34 by 33
    EXPECT_EQ(ThumbnailBox({28, 0, 88, 59}), (TSRect{3, 3, 57, 56}));
}

TEST(StateThumbnailGeometry, WithoutAPreviewASquareSitsCentredInTheInsetBox) {
    const auto placed = PlaceThumbnail(ThumbnailBox(kSmallCell), std::nullopt);
    ASSERT_TRUE(placed);
    const TSRect& r = placed->target;
    EXPECT_EQ(r.right - r.left, r.bottom - r.top);
    // After the twentieth inset the box is 30.6 by 29.7: the square takes the height.
    EXPECT_EQ(r, (TSRect{5, 5, 35, 35}));
    EXPECT_NEAR(placed->scale, 29.7 / 128, 1e-9);
}

TEST(StateThumbnailGeometry, PreviewsAreReducedIntoTheBoxAndCentred) {
    const TSRect box = ThumbnailBox(kSmallCell);
    const struct {
        TSRect bounds;
        TSRect target;
    } cases[] = {
        {{0, 0, 200, 100}, {3, 11, 37, 28}},    // twice as wide: the full width, centred down
        {{0, 0, 100, 200}, {12, 3, 29, 36}},    // twice as high: the full height, centred across
        {{10, 10, 44, 43}, {3, 3, 37, 36}},     // the box's own size, elsewhere
        {{-50, -50, 50, 50}, {4, 3, 37, 36}},   // negative bounds are bounds like others
        // Huge: the two scales differ by less than the 1e-8 the choice allows,
        // so the width's is taken and the square overhangs the box by a unit.
        {{0, 0, 1e9, 1e9}, {3, 3, 37, 37}},
    };
    for (const auto& c : cases) {
        const auto placed = PlaceThumbnail(box, c.bounds);
        ASSERT_TRUE(placed) << c.bounds.right;
        EXPECT_EQ(placed->target, c.target) << c.bounds.right << " " << c.bounds.bottom;
    }
}

TEST(StateThumbnailGeometry, PreviewsWithoutAreaOrNumbersCountAsNone) {
    const TSRect box = ThumbnailBox(kSmallCell);
    const TSRect placeholder = PlaceThumbnail(box, std::nullopt)->target;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const TSRect bounds : {TSRect{0, 0, 0, 50}, TSRect{0, 0, 50, 0}, TSRect{0, 0, 0, 0},
                                TSRect{10, 10, -10, 20}, TSRect{0, 0, nan, 10}, TSRect{0, 0, 10, inf},
                                TSRect{-inf, 0, 10, 10}}) {
        EXPECT_FALSE(IsDrawablePreview(bounds)) << bounds.right;
        const auto placed = PlaceThumbnail(box, bounds);
        ASSERT_TRUE(placed) << bounds.right;
        EXPECT_EQ(placed->target, placeholder) << bounds.right;
    }
}

TEST(StateThumbnailGeometry, ACellWithinItsInsetPlacesNothing) {
    for (const TSRect cell : {TSRect{0, 0, 6, 39}, TSRect{0, 0, 40, 6}, TSRect{0, 0, 2, 2}, TSRect{0, 0, 0, 0}}) {
        EXPECT_FALSE(PlaceThumbnail(ThumbnailBox(cell), std::nullopt)) << cell.right << " " << cell.bottom;
        EXPECT_FALSE(PlaceThumbnail(ThumbnailBox(cell), TSRect{0, 0, 10, 10})) << cell.right;
    }
    EXPECT_TRUE(PlaceThumbnail(ThumbnailBox({0, 0, 7, 7}), std::nullopt));  // one unit is room enough
}

TEST(StateThumbnailGeometry, TheCheckerboardHasTwoSquaresInEveryCellOfAboutTenUnits) {
    const struct {
        double width, height;
        std::size_t squares;
    } cases[] = {{30, 30, 18}, {34, 20, 12}, {5, 5, 2}, {9.9, 30, 6}, {0, 30, 0}};
    for (const auto& c : cases) {
        const auto squares = CheckerboardSquares(c.width, c.height);
        EXPECT_EQ(squares.size(), c.squares) << c.width << " by " << c.height;
        for (const TSRect& s : squares) {
            EXPECT_GE(s.left, 0);
            EXPECT_GE(s.top, 0);
            EXPECT_LE(s.right, std::floor(c.width + 0.5));
            EXPECT_LE(s.bottom, std::floor(c.height + 0.5));
            EXPECT_EQ(s.left, std::floor(s.left));
        }
    }
    // 30 by 30: three cells of 10 each way, squares of 5 at the cell's corner and middle.
    const auto squares = CheckerboardSquares(30, 30);
    EXPECT_EQ(squares[0], (TSRect{0, 0, 5, 5}));
    EXPECT_EQ(squares[1], (TSRect{5, 5, 10, 10}));
    EXPECT_EQ(squares[5], (TSRect{25, 5, 30, 10}));
}

}  // namespace
