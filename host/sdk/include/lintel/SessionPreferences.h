#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/LintelAPI.h"

// The session workspace's interface (class 0x2201, the root of the workspace
// database), counted; null when it has none.
LINTEL_API ITSUnknown* QuerySessionPreferences(TSIID iid);

template <class I>
I* QuerySessionPreferences() {
    return static_cast<I*>(QuerySessionPreferences(I::kDefaultIID));
}
