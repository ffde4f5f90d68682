#pragma once

#include "lintel/ids.h"

namespace vividoc {

// What an export step answers besides success and a failure's own code.
inline constexpr ErrorCode kExportCancelled{2};
inline constexpr ErrorCode kExportFailedError{0x20501};
inline constexpr ErrorCode kOpenFileError{0x20503};

// Reports the end of an export: a failure other than a cancel shows the host's
// text for its code (when it has one), and every result stays in the global
// error code afterwards, so a script that exported sees it too.
void reportExportResult(ErrorCode result);

}  // namespace vividoc
