/*
 * Checks how PageFrameMap numbers frames from 1 in entry order and how pages and spreads look
 * those numbers up. The same two spreads are fed in as page entries and as whole-spread entries,
 * and both must give the same map. The constructor's flag decides whether each page or each spread
 * takes a frame.
 */
#include "vividoc_interactivity/PageFrameMap.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using vividoc::PageFrameMap;
using Frames = std::vector<std::uint32_t>;

// Spread 100 holds pages 1 and 2, spread 200 holds page 3 alone.
const PageFrameMap::Spread kFirst{100, {1, 2}};
const PageFrameMap::Spread kSecond{200, {3}};

PageFrameMap::Entry page(PageFrameMap::ItemId id, const std::optional<PageFrameMap::Spread>& spread) {
    return {id, spread};
}
PageFrameMap::Entry spread(const PageFrameMap::Spread& spread) { return {spread.spread, spread}; }

TEST(PageFrameMaps, PagesGetOneFrameEachWithoutSpreadMode) {
    for (const auto& entries : {std::vector{page(1, kFirst), page(2, kFirst), page(3, kSecond)},
                                std::vector{spread(kFirst), spread(kSecond)}}) {
        const PageFrameMap map(entries, false);
        EXPECT_EQ(map.FrameOfPage(1), 1u);
        EXPECT_EQ(map.FrameOfPage(2), 2u);
        EXPECT_EQ(map.FrameOfPage(3), 3u);
        EXPECT_EQ(map.FramesOfSpread(100), (Frames{1, 2}));
        EXPECT_EQ(map.FramesOfSpread(200), (Frames{3}));
    }
}

// The second list names page 2 before page 1; both still share frame 1, and page 3 moves from
// frame 3 to frame 2.
TEST(PageFrameMaps, ASpreadIsOneFrameInSpreadMode) {
    for (const auto& entries : {std::vector{page(1, kFirst), page(2, kFirst), page(3, kSecond)},
                                std::vector{page(2, kFirst), page(1, kFirst), page(3, kSecond)},
                                std::vector{spread(kFirst), spread(kSecond)}}) {
        const PageFrameMap map(entries, true);
        EXPECT_EQ(map.FrameOfPage(1), 1u);
        EXPECT_EQ(map.FrameOfPage(2), 1u);
        EXPECT_EQ(map.FrameOfPage(3), 2u);
        EXPECT_EQ(map.FramesOfSpread(100), (Frames{1}));
        EXPECT_EQ(map.FramesOfSpread(200), (Frames{2}));
    }
}

TEST(PageFrameMaps, SkipsRepeatedPagesAndPagesOutsideSpreads) {
    // The repeat of page 1 and the spreadless page 9 use up no number, so page 3 gets frame 2.
    const PageFrameMap map({page(1, kFirst), page(1, kFirst), page(9, std::nullopt), page(3, kSecond)}, false);
    EXPECT_EQ(map.FrameOfPage(1), 1u);
    EXPECT_EQ(map.FrameOfPage(9), std::nullopt);
    EXPECT_EQ(map.FrameOfPage(3), 2u);
    // Spread 100 lists page 2, but no page entry names it, so it has no frame.
    EXPECT_EQ(map.FrameOfPage(2), std::nullopt);
    EXPECT_TRUE(map.FramesOfSpread(300).empty());
}

}  // namespace
