#pragma once

#include "tsmodule/ModuleContainers.h"

#include <cstdint>
#include <functional>

namespace tsmodule {

// One spread: the record it starts from and what pages it holds (page_body's
// spread modes).
struct SpreadEntry {
    uint32_t rix;
    uint16_t mode;
};

// How the publication lays its pages out.
struct SpreadLayout {
    bool doubleSided = false;
    bool facing = false;
    bool reversed = false;
    uint16_t firstPageNumber = 0;
};

SpreadLayout SpreadLayoutOf(const uint8_t* publication);

// The spreads of the regular pages: pairs in facing documents, by the parity
// of the first page number.
ModuleVector<SpreadEntry> PairRegularPages(uint32_t count, const SpreadLayout& layout);

// The spreads of the master pages, by the pair kind of each pair's first
// record; `pairKind` answers false for an index that holds no record.
ModuleVector<SpreadEntry> PairMasterPages(uint32_t count, const SpreadLayout& layout,
                                          const std::function<bool(uint32_t rix, uint16_t& kind)>& pairKind);

}  // namespace tsmodule
