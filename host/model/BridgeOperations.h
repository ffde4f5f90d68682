#pragma once

// What the editorial bridge does to one managed story: check it out, revert
// it, check it in, save a version, update it from its file. Each writes the
// story file and its lock as the workflow keeps them on disk, records what it
// changed, and tells the link's responders, as this host's own acts do.
#include "lintel/IDataBase.h"
#include "lintel/IScrivletBridgeSuite.h"

namespace model {

// Whether the operation acts on the story in the state it is in now.
bool bridgeCanApply(BridgeOperation operation, const UIDRef& story);

// Acts on a story the operation acts on. False when its file or lock could
// not be read or written: the story, its file and its lock are then as they were.
[[nodiscard]] bool bridgeApply(BridgeOperation operation, const UIDRef& story);

}  // namespace model
