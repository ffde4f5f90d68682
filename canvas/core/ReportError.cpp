/*
 * Passes an error to the newest deferred reporter, if there is one and the flag is set, and then
 * to the manager's Report, which is called whether or not a reporter recorded it.
 */
#include "canvas_core/ReportError.h"

#include "canvas_core/DeferredErrorReporter.h"
#include "canvas_core/ErrorManager.h"

namespace zelcore::config {

void report_error(const char* messageKey, int category, int code, bool flag, const ErrorParam& param0,
                  const ErrorParam& param1, const ErrorParam& param2, const ErrorParam& param3) {
    ErrorManager& manager = get_error_manager();
    if (DeferredErrorReporter* newest = manager.newestReporter(); newest && flag)
        newest->record(messageKey, category, code, {param0, param1, param2, param3});
    manager.Report(1, messageKey, category, code, flag, param0, param1, param2, param3);
}

}  // namespace zelcore::config
