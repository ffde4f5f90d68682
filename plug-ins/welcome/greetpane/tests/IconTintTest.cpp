#include "greetpane/IconTint.h"

#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>

#include <windows.h>

namespace greetpane {
namespace {

// Bytes that end where a no-access page begins, so a read past them faults.
class GuardedBytes {
public:
    explicit GuardedBytes(std::size_t size) : size_(size) {
        const std::size_t pages = (size + kPage - 1) / kPage + 1;
        base_ = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, pages * kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(base_ + (pages - 1) * kPage, kPage, PAGE_NOACCESS, &old);
        data_ = base_ + (pages - 1) * kPage - size;
    }
    ~GuardedBytes() { VirtualFree(base_, 0, MEM_RELEASE); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    std::span<std::uint8_t> bytes() { return {data_, size_}; }

private:
    static constexpr std::size_t kPage = 4096;
    std::size_t size_;
    std::uint8_t* base_ = nullptr;
    std::uint8_t* data_ = nullptr;
};

// The classic grey scheme: every tint ramp of it is the identity.
const ButtonColours kGreyScheme{{0, 0, 0}, {128, 128, 128}, {192, 192, 192}, {255, 255, 255}};
// A tinted scheme whose face is warm.
const ButtonColours kWarmScheme{{20, 0, 0}, {120, 90, 60}, {230, 210, 180}, {250, 245, 240}};

TEST(IconTintRamp, KeysRiseFromZeroTo255) {
    const auto ramp = buildRamp(1, kWarmScheme);
    ASSERT_EQ(ramp.size(), 5u);
    EXPECT_EQ(ramp.front().key, 0);
    EXPECT_EQ(ramp[1].key, (120 + 90 + 60) / 3);
    EXPECT_EQ(ramp[2].key, (230 + 210 + 180) / 3);
    EXPECT_EQ(ramp.back().key, 255);
    EXPECT_FALSE(rampIsIdentity(ramp));
    // The grey scheme leaves an icon as it is only at tint 1; tint 3 starts
    // from the shadow and lightens every grey.
    EXPECT_TRUE(rampIsIdentity(buildRamp(1, kGreyScheme)));
    EXPECT_FALSE(rampIsIdentity(buildRamp(3, kGreyScheme)));
    EXPECT_TRUE(buildRamp(7, kGreyScheme).empty());
}

TEST(IconTintRamp, DropsEntriesThatDoNotRiseAndBlackensClashes) {
    // Shadow lighter than the face: the face does not rise and goes; the
    // highlight takes 255 first, so white goes too.
    const ButtonColours flat{{192, 192, 192}, {200, 200, 200}, {192, 192, 192}, {255, 255, 255}};
    const auto one = buildRamp(1, flat);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[1].key, 200);
    EXPECT_EQ(one[2].key, 255);
    EXPECT_EQ(one[2].colour, flat.highlight);
    // Text in the face colour starts tint 2 with black; shadow in it, tint 3.
    const ButtonColours clash{{192, 192, 192}, {192, 192, 192}, {192, 192, 192}, {255, 255, 255}};
    EXPECT_EQ(buildRamp(2, clash).front().colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(buildRamp(3, clash).front().colour, (Rgb{0, 0, 0}));
}

TEST(IconTintPixels, MapsVisibleGreysAlongTheRampOnly) {
    const auto ramp = buildRamp(3, kWarmScheme);  // shadow, face, highlight
    std::vector<std::uint32_t> pixels{0x000000, 0xffffff, 0x808080, 0xff0000, 0x404040, 0x01000000 | 0x808080};
    const std::vector<bool> visibleFlags{true, true, false, true, true, true};
    const std::unique_ptr<bool[]> visible(new bool[visibleFlags.size()]);
    std::copy(visibleFlags.begin(), visibleFlags.end(), visible.get());
    tintPixels(pixels, std::span(visible.get(), visibleFlags.size()), ramp, 0);
    EXPECT_EQ(pixels[0], 0x785a3cu);  // black takes the ramp's first colour
    EXPECT_EQ(pixels[1], 0xfaf5f0u);  // white its last
    EXPECT_EQ(pixels[2], 0x808080u);  // masked out
    EXPECT_EQ(pixels[3], 0xff0000u);  // not a grey
    EXPECT_NE(pixels[4], 0x404040u);
    EXPECT_EQ(pixels[5] & 0xff000000u, 0x01000000u);  // the top byte is kept
}

TEST(IconTintPixels, SixteenBitSourcesReadWithTheirMasks) {
    // Two pixels of one row (padded to 4 bytes): white and pure green, 5-6-5.
    const std::uint8_t bits565[] = {0xff, 0xff, 0xe0, 0x07};
    SourceBitmap source{bits565, 2, 1, 16, true, {0xf800, 0x7e0, 0x1f}};
    const auto pixels = readPixels(source);
    ASSERT_TRUE(pixels);
    EXPECT_EQ((*pixels)[0], 0xffffffu);
    EXPECT_EQ((*pixels)[1], 0x00ff00u);
    EXPECT_EQ(greyTolerance(source), 4);
    source.masks = {};
    EXPECT_EQ(greyTolerance(source), 0);
    const auto defaults = readPixels(source);  // 5-5-5
    ASSERT_TRUE(defaults);
    EXPECT_EQ((*defaults)[1], 0x08ff00u);  // 5-5-5 reads the sixth green bit as red
}

TEST(IconTintPixels, RefusesBitmapsTheirBitsCannotHold) {
    const std::vector<std::uint8_t> bits(32 * 32 * 4);
    const SourceBitmap cases[] = {
        {bits, 32, 33, 32, true, {}},
        {bits, 0, 32, 32, true, {}},
        {bits, 32, -1, 32, true, {}},
        {bits, 32, 32, 8, true, {}},
        {bits, 0x40000000, 1, 32, true, {}},
        {std::span(bits).first(32 * 24 * 4 - 1), 32, 24, 32, true, {}},
    };
    for (const auto& s : cases) EXPECT_FALSE(readPixels(s)) << s.width << " x " << s.height << " @" << s.bitCount;
    EXPECT_TRUE(readPixels({bits, 32, 32, 32, false, {}}));
    EXPECT_TRUE(readPixels({std::span(bits).first(32 * 3 * 32), 32, 32, 24, true, {}}));
}

// A few thousand random icons of every depth and odd masks, each in a buffer
// of exactly its rows (or fewer) that ends on a no-access page: under the
// grey scheme greys stay grey (and tint 1 changes nothing), colours stay
// under any scheme, and no read leaves the bits.
TEST(IconTintScan, RandomIconsKeepTheirGreysAndStayInsideTheirBits) {
    std::mt19937 random(107);
    const std::uint32_t oddMasks16[][3] = {{0xf800, 0x7e0, 0x1f}, {0x7c00, 0x3e0, 0x1f}, {0xf000, 0x0f00, 0x00f0},
                                           {0x8000, 0x7fe0, 0x1f}, {0, 0, 0}};
    const std::uint32_t oddMasks32[][3] = {{0xff0000, 0xff00, 0xff}, {0xff, 0xff00, 0xff0000},
                                           {0xffc00000, 0x3ff000, 0xfff}, {0, 0, 0}};
    int tinted = 0, refused = 0;
    const int kIcons = testing_support::testDepth(3000, 30000);
    for (int n = 0; n < kIcons; ++n) {
        const int depth = std::array{16, 24, 32}[random() % 3];
        const int width = 1 + static_cast<int>(random() % 48), height = 1 + static_cast<int>(random() % 48);
        const std::size_t stride = (static_cast<std::size_t>(width) * (depth / 8) + 3) / 4 * 4;
        std::size_t size = stride * static_cast<std::size_t>(height);
        if (random() % 8 == 0) size -= 1 + random() % size;  // too short: must be refused
        GuardedBytes guarded(size);
        const auto bits = guarded.bytes();
        for (auto& b : bits) b = static_cast<std::uint8_t>(random());
        ChannelMasks masks;
        if (depth == 16) {
            const auto& m = oddMasks16[random() % std::size(oddMasks16)];
            masks = {m[0], m[1], m[2]};
        } else if (depth == 32) {
            const auto& m = oddMasks32[random() % std::size(oddMasks32)];
            masks = {m[0], m[1], m[2]};
        }
        const SourceBitmap source{bits, width, height, depth, random() % 2 == 0, masks};
        auto pixels = readPixels(source);
        if (!pixels) {
            ++refused;
            EXPECT_LT(size, stride * static_cast<std::size_t>(height));
            continue;
        }
        ASSERT_EQ(pixels->size(), static_cast<std::size_t>(width * height));
        const auto before = *pixels;
        const std::unique_ptr<bool[]> visible(new bool[pixels->size()]);
        for (std::size_t i = 0; i < pixels->size(); ++i) visible[i] = random() % 4 != 0;
        const int tolerance = greyTolerance(source);
        tintPixels(*pixels, std::span(visible.get(), pixels->size()), buildRamp(1, kGreyScheme), tolerance);
        ASSERT_EQ(*pixels, before) << n;
        tintPixels(*pixels, std::span(visible.get(), pixels->size()), buildRamp(3, kGreyScheme), tolerance);
        for (std::size_t i = 0; i < pixels->size(); ++i) {
            const auto r = (before[i] >> 16) & 0xff, g = (before[i] >> 8) & 0xff, b = before[i] & 0xff;
            const auto after = (*pixels)[i];
            if (r == g && g == b) {
                ASSERT_EQ((after >> 16) & 0xff, after & 0xff) << n << " pixel " << i;
                ASSERT_EQ((after >> 8) & 0xff, after & 0xff) << n << " pixel " << i;
            }
            if (std::abs(int(r) - int(g)) > tolerance || std::abs(int(g) - int(b)) > tolerance) {
                ASSERT_EQ(after, before[i]) << n << " pixel " << i;
            }
        }
        // A warm ramp moves greys but never a visible colour outside its tolerance.
        const auto warm = buildRamp(1, kWarmScheme);
        auto warmed = before;
        tintPixels(warmed, std::span(visible.get(), warmed.size()), warm, 0);
        for (std::size_t i = 0; i < warmed.size(); ++i) {
            const auto r = (before[i] >> 16) & 0xff, g = (before[i] >> 8) & 0xff;
            if (!visible[i] || r != g) {
                ASSERT_EQ(warmed[i], before[i]) << n << " pixel " << i;
            }
        }
        ++tinted;
    }
    EXPECT_GT(tinted, 1000);
    EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace greetpane
