#include "ExportResult.h"

#include "lintel/CAlert.h"
#include "lintel/ErrorUtils.h"

namespace vividoc {

void reportExportResult(ErrorCode result) {
    if (result == kSuccess) return;
    if (result != kExportCancelled) {
        // The text is fetched with the code cleared, as the host's own alerts are.
        TSSetGlobalErrorCode(kSuccess);
        const TSString text = ErrorUtils::TSGetErrorString(result);
        if (!text.IsEmpty()) CAlert::ErrorAlert(text);
    }
    TSSetGlobalErrorCode(result);
}

}  // namespace vividoc
