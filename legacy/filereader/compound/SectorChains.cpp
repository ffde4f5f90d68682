#include "SectorChains.h"

#include "tscompound/CompoundLayout.h"

namespace tscompound {

void SectorChains::setNext(std::vector<uint32_t> next) {
    if (next.size() > taken_.size()) next.resize(taken_.size());
    next_ = std::move(next);
}

bool SectorChains::take(uint32_t sector) {
    if (sector >= taken_.size() || taken_[sector]) return false;
    taken_[sector] = true;
    return true;
}

bool SectorChains::takeChain(uint32_t start, std::vector<uint32_t>& chain, uint32_t limit) {
    chain.clear();
    // Every step takes a sector that was free, so there are at most as many
    // steps as sectors.
    for (uint32_t sector = start; sector != layout::kEndOfChain; sector = next_[sector]) {
        if (sector >= next_.size() || taken_[sector] || chain.size() >= limit) {
            giveBack(chain);
            chain.clear();
            return false;
        }
        taken_[sector] = true;
        chain.push_back(sector);
    }
    return true;
}

void SectorChains::giveBack(const std::vector<uint32_t>& chain) {
    for (uint32_t sector : chain) taken_[sector] = false;
}

}  // namespace tscompound
