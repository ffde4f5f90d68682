#pragma once

#include "tscompound/CompoundCheck.h"
#include "tscompound/CompoundLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tscompound {

// A directory entry reached from the root.
struct ReachedEntry {
    std::wstring name;
    layout::EntryType type = layout::EntryType::Unused;
    uint32_t startSector = 0;
    uint64_t size = 0;  // the field as stored, all 64 bits
    // The storage holding it, as an index into the reached entries; the root has none.
    size_t parent = SIZE_MAX;
};

// Walks the tree of the directory's entries (the bytes of the directory's
// sectors) from the root, entry 0, with a stack of its own: every link must
// name an entry inside the directory that was not reached before, and every
// entry reached must be a storage or a stream with a terminated name. The
// entries reached, the root first, or the damage that stopped the walk.
[[nodiscard]] CompoundDamage walkDirectory(const std::vector<uint8_t>& directory,
                                           std::vector<ReachedEntry>& reached);

}  // namespace tscompound
