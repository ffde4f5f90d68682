/*
 * Numbers the movie's frames in the order of the export's entries, then answers which frame a page
 * got and which frames a spread got. The constructor does all the numbering; each MapPages call
 * uses up one frame, counting from 1.
 */
#include "vividoc_interactivity/PageFrameMap.h"

namespace vividoc {

PageFrameMap::PageFrameMap(const std::vector<Entry>& entries, bool oneFramePerSpread) {
    for (const auto& entry : entries) {
        if (entry.isSpread()) {
            if (oneFramePerSpread) {
                MapPages(entry.spread->pages, entry.item);
                continue;
            }
            for (const auto page : entry.spread->pages) MapPages({page}, entry.item);
            continue;
        }
        // A page that an earlier spread entry already placed, or one outside any spread, gets no frame.
        if (pageToFrame_.contains(entry.item) || !entry.spread) continue;
        // With one frame per spread, page entries 10 and 11 of spread 20 both get frame 1 at the
        // first entry, and the check above then skips the second.
        MapPages(oneFramePerSpread ? entry.spread->pages : std::vector<ItemId>{entry.item}, entry.spread->spread);
    }
}

void PageFrameMap::MapPages(const std::vector<ItemId>& pages, ItemId spread) {
    for (const auto page : pages) pageToFrame_[page] = nextFrame_;
    spreadToFrames_[spread].push_back(nextFrame_);
    ++nextFrame_;
}

std::optional<std::uint32_t> PageFrameMap::FrameOfPage(ItemId page) const {
    const auto found = pageToFrame_.find(page);
    if (found == pageToFrame_.end()) return std::nullopt;
    return found->second;
}

const std::vector<std::uint32_t>& PageFrameMap::FramesOfSpread(ItemId spread) const {
    // Static, so the reference returned for an unknown spread stays valid after the call.
    static const std::vector<std::uint32_t> kNone;
    const auto found = spreadToFrames_.find(spread);
    return found == spreadToFrames_.end() ? kNone : found->second;
}

}  // namespace vividoc
