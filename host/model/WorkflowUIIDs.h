#pragma once

// What the workflow's menu actions read of the host: the assignment panel
// and its story utilities, the links panel's selection and the layout view's
// coordinates (the stand-in's own implementation IDs).
#include "lintel/ids.h"

namespace model {

inline constexpr ImplementationID kAssignmentPanelImpl{0xFF0480};
inline constexpr ImplementationID kAssignmentPanelRecordImpl{0xFF0393};
inline constexpr ImplementationID kAssignmentStoryUtilsImpl{0xFF0481};
inline constexpr ImplementationID kLinksPanelSelectionImpl{0xFF0482};
inline constexpr ImplementationID kLayoutViewCoordinatesImpl{0xFF0487};

}  // namespace model
