/*
 * Checks what fill styles become when they are written into a shape. A helper sends one fill
 * through an outline into a new TagShape, and the tests inspect the resulting style, change record
 * or bytes. Cloning is checked on the fill objects themselves.
 */
#include "SwfTesting.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFillStyle.h"
#include "swf/SwfOutline.h"
#include "swf/TagShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace swf {
namespace {

using testing::bitBytes;
using testing::hexBytes;
using testing::operator+;

// The fill written alone into a DefineShape3 body.
std::unique_ptr<TagShape> writtenFill(const SwfFillStyle& fill, int fillsBefore = 0) {
    auto shape = std::make_unique<TagShape>(true, true);
    // Fills placed ahead of the tested one shift its index.
    for (int i = 0; i < fillsBefore; ++i) shape->NewSolidFill();
    SwfOutline outline(false);
    outline.SetFill(fill);
    outline.Write(*shape);
    return shape;
}

TEST(ShapeFill, SolidFillsRoundAndClampTheirColour) {
    struct Case {
        float red, green, blue, alpha;
        uint8_t bytes[4];
    };
    // Components are scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.25 gives 63.75 and
    // so 64.
    const Case cases[] = {{1, 0.5f, 0, 0.25f, {255, 128, 0, 64}},
                          {2, -1, std::nanf(""), 0.5f, {255, 0, 0, 128}},
                          {0.002f, 0.998f, 1e30f, -1e30f, {1, 254, 255, 0}}};
    for (const auto& c : cases) {
        auto shape = writtenFill(SwfSolidFill(c.red, c.green, c.blue, c.alpha));
        auto* solid = dynamic_cast<TagSolidFill*>(shape->fillStyles->styles.at(0).get());
        ASSERT_NE(solid, nullptr);
        const uint8_t written[] = {solid->color.red, solid->color.green, solid->color.blue,
                                   solid->color.alpha};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(written[i], c.bytes[i]) << c.red << " component " << i;
    }
}

// The change record selects the newest style on the fill's side; another side selects nothing.
TEST(ShapeFill, FillSideChoosesTheStyleTheEdgesUse) {
    SwfSolidFill fill(0, 0, 0, 1);
    fill.fillSide = 0;
    // Two fills go in first, so the tested one is the third; indices count from 1.
    auto shape = writtenFill(fill, 2);
    ASSERT_EQ(shape->records.size(), 1u);
    auto* change = dynamic_cast<TagChangeRecord*>(shape->records[0].get());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->flags, TagChangeRecord::kFillStyle0);
    EXPECT_EQ(change->fillStyle0, 3);

    fill.fillSide = 1;
    shape = writtenFill(fill);
    change = dynamic_cast<TagChangeRecord*>(shape->records.at(0).get());
    EXPECT_EQ(change->flags, TagChangeRecord::kFillStyle1);
    EXPECT_EQ(change->fillStyle1, 1);

    fill.fillSide = 2;
    shape = writtenFill(fill);
    // The style is still added, although no record selects it.
    EXPECT_EQ(shape->fillStyles->styles.size(), 1u);
    EXPECT_TRUE(shape->records.empty());
}

TEST(ShapeFill, BitmapFillsScalePixelsToTwipsBeforeTheirMatrix) {
    SwfAnimation movie;
    testing::TestShape bitmap(&movie);
    SwfBitmapFill fill(bitmap);
    EXPECT_EQ(fill.bitmapId, bitmap.characterId);
    EXPECT_EQ(fill.fillSide, 1);

    auto shape = writtenFill(fill);
    auto* clipped = dynamic_cast<TagClippedBitmapFill*>(shape->fillStyles->styles.at(0).get());
    ASSERT_NE(clipped, nullptr);
    // With no matrix set, the result is a plain scale of 20, the twips in a pixel. In 16.16 form
    // 20 takes 21 bits, and the sign makes it 22.
    EXPECT_EQ(clipped->matrix.Effective(), (TagMatrix::Matrix3{20, 0, 0, 0, 20, 0, 0, 0, 1}));
    // Type 0x41, the id, then a matrix of scale 20 (16.16, 22 bits) and a zero translation.
    EXPECT_EQ(testing::writtenBits([&](SwfBitWriter& w) { clipped->Write(w); }),
              hexBytes("41 01 00") +
                  bitBytes("1 10110 0101000000000000000000 0101000000000000000000 0 00010 00 00"));

    // The translation is scaled as well: 10 and 5 pixels become 200 and 100 twips.
    fill.SetMatrix({1, 0, 0, 0, 1, 0, 10, 5, 1});
    fill.tiled = true;
    // Writing the same fill again starts from its own matrix, so the scale is 20 once more and
    // does not build up to 400.
    shape = writtenFill(fill);
    auto* tiled = dynamic_cast<TagTiledBitmapFill*>(shape->fillStyles->styles.at(0).get());
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->type, 0x40);
    EXPECT_EQ(tiled->matrix.Effective(), (TagMatrix::Matrix3{20, 0, 0, 0, 20, 0, 200, 100, 1}));

    // The off-diagonal entries are scaled like the others: 0.5 becomes 10 and -0.5 becomes -10.
    fill.SetMatrix({2, 0.5f, 0, -0.5f, 3, 0, 1, 1, 1});
    shape = writtenFill(fill);
    auto* rotated = dynamic_cast<TagBitmapFill*>(shape->fillStyles->styles.at(0).get());
    EXPECT_EQ(rotated->matrix.Effective(), (TagMatrix::Matrix3{40, 10, 0, -10, 60, 0, 20, 20, 1}));
}

TEST(ShapeFill, ClonesKeepClassValuesAndSide) {
    SwfAnimation movie;
    testing::TestShape bitmap(&movie);
    SwfBitmapFill fill(bitmap);
    fill.tiled = true;
    fill.fillSide = 0;
    fill.SetMatrix({1, 0, 0, 0, 2, 0, 3, 4, 1});
    auto clone = SwfFillStyle::Clone(fill);
    auto* copy = dynamic_cast<SwfBitmapFill*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bitmapId, fill.bitmapId);
    EXPECT_TRUE(copy->tiled);
    EXPECT_EQ(copy->matrix, fill.matrix);
    EXPECT_EQ(copy->fillSide, 0);

    SwfSolidFill solid(0.1f, 0.2f, 0.3f, 0.4f);
    // Neither side 0 nor side 1, which shows that the clone carries the number over without
    // normalising it.
    solid.fillSide = 7;
    auto solidClone = SwfFillStyle::Clone(solid);
    auto* solidCopy = dynamic_cast<SwfSolidFill*>(solidClone.get());
    ASSERT_NE(solidCopy, nullptr);
    EXPECT_EQ(solidCopy->blue, 0.3f);
    EXPECT_EQ(solidCopy->fillSide, 7);

    struct OtherFill : SwfFillStyle {
        void Write(SwfOutline&) override {}
    };
    // A class that Clone does not handle gives null, not a copy that has lost its type.
    EXPECT_EQ(SwfFillStyle::Clone(OtherFill()), nullptr);
}

}  // namespace
}  // namespace swf
