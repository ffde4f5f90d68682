#pragma once

// What the workflow's menu actions read of the host's own panels: the
// assignment panel and its story utilities, and the links panel's selection
// (the stand-in's own implementation IDs).
#include "lintel/ids.h"

namespace model {

inline constexpr ImplementationID kAssignmentPanelImpl{0xFF0480};
inline constexpr ImplementationID kAssignmentStoryUtilsImpl{0xFF0481};
inline constexpr ImplementationID kLinksPanelSelectionImpl{0xFF0482};

}  // namespace model
