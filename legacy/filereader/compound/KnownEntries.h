#pragma once

#include "DirectoryWalk.h"
#include "tscompound/CompoundCheck.h"

#include <cstdint>
#include <vector>

namespace tscompound {

// Where a reached entry stands among the parts the readers look for by name.
enum class EntryPlace : uint8_t {
    Root,
    MainStream,    // "Tessarine" in the root
    Pool,          // "ObjectPool" in the root
    HyperContent,  // the pool's storage of the list of hyperlinks
    ObjectList,    // that list's stream, "ObjectList"
    Object,        // any other entry of the pool: an embedded object
    ObjectPart,    // an entry of an object
    Other,
};

// The place of each reached entry, by index (DirectoryWalk reaches a storage
// before what it holds).
std::vector<EntryPlace> entryPlaces(const std::vector<ReachedEntry>& entries);

// A reader that looks for a part by name and finds the other kind (a stream
// where a storage belongs, or a storage where a stream belongs) does not find
// it at all and would go on without a word. The main stream, the pool and the
// list of hyperlinks are parts the document is not read without: EntryKind.
// An object (a storage of a decimal name) or an object's stream the reader
// reads is left out instead, added to `leftOut`, and `leftOutHere` marks it
// and everything reached below it.
[[nodiscard]] CompoundDamage checkEntryKinds(const std::vector<ReachedEntry>& entries,
                                             const std::vector<EntryPlace>& places,
                                             std::vector<LeftOutStream>& leftOut,
                                             std::vector<bool>& leftOutHere);

}  // namespace tscompound
