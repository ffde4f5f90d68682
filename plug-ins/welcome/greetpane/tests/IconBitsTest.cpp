// System icons through GDI: the opaque part found from the drawn mask, and
// tinted copies of icons of each colour depth.
#include "greetpane/IconBits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace greetpane {
namespace {

const ButtonColours kWarmScheme{{20, 0, 0}, {120, 90, 60}, {230, 210, 180}, {250, 245, 240}};

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// A 32 by 32 icon whose colour bitmap is a DIB section of the depth (16-bit
// with 5-6-5 masks) filled by `colour(x, y)` as 0xRRGGBB, opaque inside the box.
Icon makeIcon(int depth, const OpaqueBounds& box, std::uint32_t (*colour)(int, int)) {
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = kIconCell;
    info.header.biHeight = kIconCell;  // bottom-up, as icons usually are
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(depth);
    info.header.biCompression = depth == 16 ? BI_BITFIELDS : BI_RGB;
    info.masks[0] = 0xf800;
    info.masks[1] = 0x7e0;
    info.masks[2] = 0x1f;
    void* bits = nullptr;
    HBITMAP colourBitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!colourBitmap) return nullptr;
    const int stride = (kIconCell * depth / 8 + 3) / 4 * 4;
    for (int y = 0; y < kIconCell; ++y) {
        auto* row = static_cast<std::uint8_t*>(bits) + (kIconCell - 1 - y) * stride;
        for (int x = 0; x < kIconCell; ++x) {
            const std::uint32_t c = colour(x, y);
            if (depth == 16) {
                const std::uint16_t v = static_cast<std::uint16_t>(((c >> 19) & 0x1f) << 11 | ((c >> 10) & 0x3f) << 5 | ((c >> 3) & 0x1f));
                std::memcpy(row + x * 2, &v, 2);
            } else {
                for (int b = 0; b < depth / 8; ++b) row[x * depth / 8 + b] = static_cast<std::uint8_t>(b < 3 ? c >> (8 * b) : 0);
            }
        }
    }
    std::vector<std::uint8_t> mask(4 * kIconCell, 0xff);  // 1: transparent
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) mask[static_cast<std::size_t>(y * 4 + x / 8)] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    HBITMAP maskBitmap = CreateBitmap(kIconCell, kIconCell, 1, 1, mask.data());
    ICONINFO made{TRUE, 0, 0, maskBitmap, colourBitmap};
    Icon icon(CreateIconIndirect(&made));
    DeleteObject(maskBitmap);
    DeleteObject(colourBitmap);
    return icon;
}

// The icon's colours as GDI gives them back in 32 bits, top row first.
std::vector<std::uint32_t> iconColours(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    BITMAPINFO bi = topDownRgb32(kIconCell, kIconCell);
    std::vector<std::uint32_t> pixels(kIconCell * kIconCell);
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, info.hbmColor, 0, kIconCell, pixels.data(), &bi, DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    for (auto& p : pixels) p &= 0xffffff;
    return pixels;
}

// Left half black, a red column at x 20, the rest white.
std::uint32_t halves(int x, int) {
    if (x == 20) return 0xff0000;
    return x < 16 ? 0x000000 : 0xffffff;
}

TEST(IconBitsGdi, OpaqueBoundsComeFromTheDrawnMask) {
    const OpaqueBounds boxes[] = {{4, 6, 27, 25}, {0, 0, 31, 31}, {10, 3, 11, 30}};
    for (const auto& box : boxes) {
        const auto icon = makeIcon(24, box, halves);
        ASSERT_TRUE(icon);
        const auto found = iconOpaqueBounds(icon.get());
        ASSERT_TRUE(found);
        EXPECT_EQ(found->left, box.left);
        EXPECT_EQ(found->top, box.top);
        EXPECT_EQ(found->right, box.right);
        EXPECT_EQ(found->bottom, box.bottom);
    }
    EXPECT_FALSE(iconOpaqueBounds(nullptr));
}

TEST(IconBitsGdi, TheSystemExclamationIconHasAnOpaquePart) {
    const HICON exclamation = LoadIconW(nullptr, MAKEINTRESOURCEW(0x7f03));
    ASSERT_TRUE(exclamation);
    const auto found = iconOpaqueBounds(exclamation);
    ASSERT_TRUE(found);
    EXPECT_LE(found->left, found->right);
    EXPECT_LE(found->top, found->bottom);
    const auto at = placeIcon({345, 142, 575, 162}, *found, std::nullopt);
    EXPECT_GE(at.x + found->left, 345);
    EXPECT_LE(at.x + found->right, 575);
}

TEST(IconBitsGdi, TintingMapsVisibleGreysAndKeepsColoursAtEveryDepth) {
    const OpaqueBounds box{0, 0, 23, 31};  // columns 24 to 31 transparent
    for (const int depth : {16, 24, 32}) {
        SCOPED_TRACE(depth);
        const auto icon = makeIcon(depth, box, halves);
        ASSERT_TRUE(icon);
        const Icon tinted(tintIcon(icon.get(), 3, kWarmScheme));
        ASSERT_TRUE(tinted);
        const auto before = iconColours(icon.get());
        const auto after = iconColours(tinted.get());
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after[0], 0x785a3cu);            // black: the ramp's first colour (the shadow)
        EXPECT_EQ(after[18], 0xfaf5f0u);           // white: its last (the highlight)
        EXPECT_EQ(after[20], before[20]);          // red stays
        EXPECT_EQ(after[28], before[28]);          // behind the mask: untouched
        // The mask is the old one: the opaque part has not moved.
        const auto found = iconOpaqueBounds(tinted.get());
        ASSERT_TRUE(found);
        EXPECT_EQ(found->right, 23);
    }
}

TEST(IconBitsGdi, AnIdentityRampOrAMissingIconMakesNoCopy) {
    const ButtonColours grey{{0, 0, 0}, {128, 128, 128}, {192, 192, 192}, {255, 255, 255}};
    const auto icon = makeIcon(24, {0, 0, 31, 31}, halves);
    EXPECT_EQ(tintIcon(icon.get(), 1, grey), nullptr);
    EXPECT_EQ(tintIcon(nullptr, 3, kWarmScheme), nullptr);
    EXPECT_EQ(tintIcon(icon.get(), 9, kWarmScheme), nullptr);
}

}  // namespace
}  // namespace greetpane
