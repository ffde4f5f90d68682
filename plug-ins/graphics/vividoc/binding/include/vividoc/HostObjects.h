// The operations that make host objects. Each binds its table first and
// answers an empty handle without calling the host when it cannot; an error
// the host answers is raised.
#pragma once

#include "vividoc/HostHandles.h"

namespace vividoc {

CROVColorSpace NewROVBaseColorSpace(KIVInt32 family, bool first, bool second, bool third, bool fourth,
                                    bool fifth);

// count points of (x, y) pairs, one operator each.
CROVPath NewROVPath(KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32 value, bool first,
                    bool second, bool third, bool fourth, float flatness, KIVInt32 last);

}  // namespace vividoc
