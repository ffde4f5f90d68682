// The host procedures only the plug-in calls, as it calls them. Objects
// answered through an out slot carry one reference for the caller.
#pragma once

#include "kiv/kiv_plugin.h"

namespace vividoc {

extern "C" {
using ROVNewPathNewTextPathV4 = KIVErr(KIV_CALL*)(KIVContainer* out, KIVContainer text, KIVInt32 first,
                                                  KIVInt32 second, const void* object, KIVInt32 flags,
                                                  KIVInt32 value, KIVContainer last);
}

}  // namespace vividoc
