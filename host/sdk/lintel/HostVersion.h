#pragma once

namespace lintel {

// The host's version as users read it: the version the plug-ins' version
// resources carry, and the text of the "CurrentVersion" string.
inline constexpr char kHostVersionText[] = "6.0";

}  // namespace lintel
