#pragma once

// QuickTime's client library as Cinegate's glue reaches it: the modules it
// loads by name, the types, constants and error numbers of the calls it makes,
// and the shape of each call, resolved at run time by its exported name.
#include "quicktime/Calls.h"
#include "quicktime/Constants.h"
#include "quicktime/Errors.h"
#include "quicktime/Types.h"

namespace quicktime {

// The client library's module name; the glue loads nothing else for QuickTime.
inline constexpr wchar_t kClientModule[] = L"QuickTimeClient.dll";
// QuickTime VR, loaded on demand beside the client library.
inline constexpr wchar_t kVRModule[] = L"QuickTimeVR.qtx";

}  // namespace quicktime
