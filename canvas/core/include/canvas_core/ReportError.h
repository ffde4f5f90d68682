#pragma once

#include "canvas_core/ErrorParam.h"

namespace zelcore::config {

// Error categories of the canvas.
enum ErrorCategory : int {
    kCategoryDrawing = 101,
    kCategoryToolkit = 103,
    kCategoryUtility = 105,
    kCategoryGeometry = 107,
};

// Reports one error to the installed manager. With `flag` set the newest active
// deferred reporter records it first. Returns only when the manager's `Report`
// returns; the canvas's own manager throws.
void report_error(const char* messageKey, int category, int code, bool flag, const ErrorParam& param0 = {},
                  const ErrorParam& param1 = {}, const ErrorParam& param2 = {},
                  const ErrorParam& param3 = {});

}  // namespace zelcore::config
