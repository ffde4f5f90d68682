// The host's snapshot of a page or spread: its painter draws the target into
// a raster over white, the rectangle scaled onto the image.
#include "SWFExportFixture.h"
#include "FilledImages.h"
#include "lintel/SnapshotUtilsEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace vividoc_testing;

// Draws built pages and spreads with SnapshotUtilsEx and reads the raster back through host
// procedures looked up by name. draw() fixes the drawing arguments, so the cases differ only in
// rectangle, target and scale, and pixelsOf() turns the image into a Pixels for the checks. Pixels
// holds just a pointer to the samples, so the snapshot must stay alive while they are read. Both
// pages carry a square at the same place in different colours, which tells them apart within the
// spread.
constexpr const char* kTwoPages = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 100, 80], "items": [{"uid": 100, "rect": [10, 10, 50, 50], "fill": "Red"}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 100, 80], "items": [{"uid": 101, "rect": [10, 10, 50, 50], "fill": "Blue"}]}],
  "spreads": [{"uid": 20, "pages": [10, 11]}]})";

// The snapshot's pixels as RGB triples, with its size.
struct Pixels {
    // byteWidth is the distance in bytes from one row to the next, which may be more than 3 *
    // width when rows are padded.
    KIVInt32 width = 0, height = 0, byteWidth = 0;
    const std::uint8_t* bytes = nullptr;
    std::string at(int x, int y) const {
        // Pixel (15, 15) starts 15 * byteWidth + 45 bytes in. The coordinates must lie within
        // width and height.
        const std::uint8_t* p = bytes + y * byteWidth + 3 * x;
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    }
};

Pixels pixelsOf(KIVContainer image) {
    Pixels pixels;
    KIVInt32 bounds[4] = {};
    kivhost_testing::hostProcedure<ROVImageGetBounds>("ROVImageInterface", "ROVImageGetBounds")(image, bounds);
    // The size is the difference of opposite edges, so it also holds for bounds that do not start
    // at 0.
    pixels.width = bounds[2] - bounds[0];
    pixels.height = bounds[3] - bounds[1];
    KIVSharedBuff buffer = nullptr;
    kivhost_testing::hostProcedure<ROVImageGetSharedBuffer>("ROVImageInterface", "ROVImageGetSharedBuffer")(
        image, &buffer);
    kivhost_testing::hostProcedure<ROVImageGetByteWidth>("ROVImageInterface", "ROVImageGetByteWidth")(
        image, &pixels.byteWidth);
    pixels.bytes = static_cast<const std::uint8_t*>(kivhost_testing::hostProcedure<KIVSharedBuffGetBufferProc>(
        "KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc")(buffer));
    return pixels;
}

class SWFSnapshot : public SWFExportTest {
protected:
    std::int32_t draw(SnapshotUtilsEx& snapshot) {
        return snapshot.Draw(512, 1, 0.0, 1, 3, nullptr, {{0x7C0B, 1.0}, {0x10881, 1.0}}, 0);
    }
};

TEST_F(SWFSnapshot, APageAndASpreadAreDrawnOverWhiteAtTheScale) {
    const harness::BuiltDocument built = build(kTwoPages);
    ASSERT_NE(built.database, nullptr);

    SnapshotUtilsEx page({0, 0, 100, 80}, {built.database, built.uid(10)}, 0.5, 0.5, 72, 72, 0, 1, 0, 0);
    // There is no image before Draw has succeeded.
    EXPECT_EQ(page.GetImage(), nullptr);
    ASSERT_EQ(draw(page), 0);
    ASSERT_NE(page.GetImage(), nullptr);
    const Pixels half = pixelsOf(page.GetImage());
    ASSERT_TRUE(half.bytes);
    EXPECT_EQ(half.width, 50);
    EXPECT_EQ(half.height, 40);
    // At a scale of 0.5 the square from 10 to 50 covers pixels 5 to 25, so (15, 15) lies inside it
    // and (30, 30) on the bare page.
    EXPECT_EQ(half.at(15, 15), "255 0 0");
    EXPECT_EQ(half.at(30, 30), "255 255 255");

    // The spread's pages side by side; a rectangle not at the origin moves onto it.
    SnapshotUtilsEx spread({50, 0, 200, 80}, {built.database, built.uid(20)}, 1, 1, 72, 72, 0, 1, 0, 0);
    ASSERT_EQ(draw(spread), 0);
    const Pixels whole = pixelsOf(spread.GetImage());
    ASSERT_TRUE(whole.bytes);
    EXPECT_EQ(whole.width, 150);
    EXPECT_EQ(whole.height, 80);
    // The rectangle starts at x = 50, so image x = 5 is spread x = 55, just past the red square,
    // which ends at 50. Image x = 80 is spread x = 130, 30 into page 2 and inside its blue square.
    EXPECT_EQ(whole.at(5, 20), "255 255 255");
    EXPECT_EQ(whole.at(80, 20), "0 0 255");
}

// No such target, or a rectangle or scale that gives no image: 1, no image.
TEST_F(SWFSnapshot, WhatCannotBeDrawnAnswersOneAndNoImage) {
    const harness::BuiltDocument built = build(kTwoPages);
    ASSERT_NE(built.database, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        TSRect rect;
        std::uint32_t uid;
        double scale;
    };
    // In order: an unknown target, a rectangle of no width, a scale that is not a number, one that
    // would make the image 1e11 pixels wide, and a negative one.
    for (const Case& c : {Case{{0, 0, 100, 80}, 999, 1}, Case{{0, 0, 0, 80}, 10, 1}, Case{{0, 0, 100, 80}, 10, nan},
                          Case{{0, 0, 100, 80}, 10, 1e9}, Case{{0, 0, 100, 80}, 10, -1}}) {
        // The document has no uid 999 to look up, so that case uses a fixed UID instead.
        SnapshotUtilsEx snapshot(c.rect, {built.database, c.uid == 999 ? UID(999999) : built.uid(c.uid)}, c.scale,
                                 c.scale, 72, 72, 0, 1, 0, 0);
        EXPECT_EQ(draw(snapshot), 1) << c.uid << " " << c.scale;
        EXPECT_EQ(snapshot.GetImage(), nullptr);
    }
}

}  // namespace
