// A host shared buffer as a block the movie writer may keep: the block holds
// its own reference to the buffer for as long as the writer holds the block,
// so the bytes stay valid after the caller has dropped its reference.
#pragma once

#include "kiv/kiv_types.h"
#include "swf/CountedBlock.h"

namespace vantry {

// A block over the buffer's bytes, with one reference for the caller; an
// empty reference for a null buffer. A shared-buffer interface that cannot
// be bound raises "Missing Interface".
swf::CountedBlockRef NewHostCountedBlock(KIVSharedBuff buffer);

}  // namespace vantry
