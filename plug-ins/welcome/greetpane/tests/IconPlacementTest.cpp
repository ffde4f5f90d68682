#include "greetpane/IconPlacement.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace greetpane {
namespace {

constexpr int kStride = 4;

// A 32 by 32 one-bit mask with the pixels of the given box set.
std::vector<std::uint8_t> maskWithBox(int left, int top, int right, int bottom) {
    std::vector<std::uint8_t> bits(kStride * kIconCell, 0);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) bits[static_cast<std::size_t>(y * kStride + x / 8)] |= 0x80 >> (x % 8);
    return bits;
}

TEST(IconOpaqueBounds, FindsTheFirstAndLastSetRowsAndColumns) {
    const std::array<OpaqueBounds, 4> boxes{{{0, 0, 31, 31}, {3, 5, 20, 9}, {31, 31, 31, 31}, {8, 0, 15, 0}}};
    for (const auto& b : boxes) {
        const auto found = findOpaqueBounds(maskWithBox(b.left, b.top, b.right, b.bottom), kStride);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->left, b.left);
        EXPECT_EQ(found->top, b.top);
        EXPECT_EQ(found->right, b.right);
        EXPECT_EQ(found->bottom, b.bottom);
    }
    // Two specks: the bounds hold both.
    auto bits = maskWithBox(2, 30, 2, 30);
    bits[1 * kStride + 3] |= 0x01;  // column 31, row 1
    const auto found = findOpaqueBounds(bits, kStride);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->left, 2);
    EXPECT_EQ(found->top, 1);
    EXPECT_EQ(found->right, 31);
    EXPECT_EQ(found->bottom, 30);
}

TEST(IconOpaqueBounds, NoneForAnEmptyOrShortMask) {
    EXPECT_FALSE(findOpaqueBounds(std::vector<std::uint8_t>(kStride * kIconCell, 0), kStride));
    auto bits = maskWithBox(0, 0, 31, 31);
    EXPECT_FALSE(findOpaqueBounds(std::span(bits).first(bits.size() - 1), kStride));
    EXPECT_FALSE(findOpaqueBounds(bits, 3));
}

TEST(IconPlacementTable, CentresTheOpaquePartForEvenAndOddSizes) {
    struct Case {
        IconFrame frame;
        OpaqueBounds opaque;
        std::optional<IconAlignment> alignment;
        IconPosition expected;
    };
    const Case cases[] = {
        // Even frame width 230: one pixel further left, whatever the icon.
        {{0, 0, 230, 20}, {0, 0, 16, 16}, IconAlignment::Horizontal, {115 - 8 - 0 - 1, 0}},
        {{0, 0, 230, 20}, {2, 0, 17, 16}, IconAlignment::Horizontal, {115 - 7 - 2 - 1, 0}},
        // Odd frame width: further left only when the opaque width is odd too.
        {{0, 0, 231, 20}, {0, 0, 16, 16}, IconAlignment::Horizontal, {115 - 8 - 0, 0}},
        {{0, 0, 231, 20}, {0, 0, 15, 16}, IconAlignment::Horizontal, {115 - 7 - 0 - 1, 0}},
        // Vertical alignment works on rows the same way and keeps the left.
        {{10, 100, 240, 121}, {0, 3, 31, 28}, IconAlignment::Vertical, {10, 100 + 10 - 12 - 3 - 1}},
        // No alignment centres both ways; top left ignores the opaque part.
        {{10, 100, 240, 120}, {4, 4, 27, 27}, std::nullopt, {10 + 115 - 11 - 4 - 1, 100 + 10 - 11 - 4 - 1}},
        {{10, 100, 240, 120}, {4, 4, 27, 27}, IconAlignment::TopLeft, {10, 100}},
    };
    for (const auto& c : cases) {
        const auto at = placeIcon(c.frame, c.opaque, c.alignment);
        EXPECT_EQ(at.x, c.expected.x) << c.frame.right - c.frame.left;
        EXPECT_EQ(at.y, c.expected.y) << c.frame.bottom - c.frame.top;
    }
}

}  // namespace
}  // namespace greetpane
