// The graphics-manager port a host object draws into.
#pragma once

#include "lintel/ITSUnknown.h"
#include "vividoc/HostHandles.h"

namespace vividoc {

// The port of the object's drawing options (0x7C1E) when it has one, else the
// port its port holder (0x1628) holds, else an empty handle. The handle holds
// its own reference.
CROVPort GetObjectROVPort(ITSUnknown* object);

}  // namespace vividoc
