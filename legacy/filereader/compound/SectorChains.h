#pragma once

#include <cstdint>
#include <vector>

namespace tscompound {

// One table of next-sector numbers (the sector table, or the mini-sector
// table) over the sectors there are, and which of them a chain has taken
// already. A chain is walked to its end whatever length is asked of it, as
// the platform walks it when it opens a stream, and never takes a sector
// twice: so no walk here, and none of the platform's, goes round a loop.
class SectorChains {
public:
    // `sectors`: how many sectors there are (those the file or the mini
    // stream holds). The table is given later, once its own sectors are
    // taken; entries past `sectors` are not kept.
    explicit SectorChains(uint32_t sectors) : taken_(sectors, false) {}

    uint32_t sectors() const { return static_cast<uint32_t>(taken_.size()); }
    void setNext(std::vector<uint32_t> next);

    // Takes a sector that belongs to no chain (a sector of the tables
    // themselves); false when it is not there or is taken.
    [[nodiscard]] bool take(uint32_t sector);

    // Takes the sectors of the chain from `start`, in order; false, having
    // taken none, when a sector is not there, is taken already, the chain
    // ends in anything but the end mark or it runs past `limit` sectors.
    [[nodiscard]] bool takeChain(uint32_t start, std::vector<uint32_t>& chain, uint32_t limit = UINT32_MAX);
    // Frees a chain taken before, for a stream that is left out.
    void giveBack(const std::vector<uint32_t>& chain);

private:
    std::vector<uint32_t> next_;
    std::vector<bool> taken_;
};

}  // namespace tscompound
