#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vividoc {

// Which frame of the movie each exported page became, and which frames each
// spread's pages became. Pages and spreads are named by their UID values.
class PageFrameMap {
public:
    using ItemId = std::uint32_t;

    struct Spread {
        ItemId spread = 0;
        std::vector<ItemId> pages;
    };

    // One entry of the export's list: a spread (item == spread->spread), or a
    // page with the spread that holds it, if it has one.
    struct Entry {
        ItemId item = 0;
        std::optional<Spread> spread;
        bool isSpread() const { return spread && spread->spread == item; }
    };

    // With `oneFramePerSpread` all pages of a spread share one frame.
    PageFrameMap(const std::vector<Entry>& entries, bool oneFramePerSpread);

    std::optional<std::uint32_t> FrameOfPage(ItemId page) const;
    const std::vector<std::uint32_t>& FramesOfSpread(ItemId spread) const;

private:
    void MapPages(const std::vector<ItemId>& pages, ItemId spread);

    std::map<ItemId, std::uint32_t> pageToFrame_;
    std::map<ItemId, std::vector<std::uint32_t>> spreadToFrames_;
    std::uint32_t nextFrame_ = 1;
};

}  // namespace vividoc
