#pragma once

#include "canvas_core/ErrorManager.h"

namespace tolvo::tamsel_canvas {

// The canvas's error manager: every report becomes a thrown int 1, which the window
// procedure's guarded call absorbs or which reaches the caller of the export.
class ZELErrorManager : public zelcore::config::ErrorManager {
public:
    [[noreturn]] void Report(int level, const char* messageKey, int category, int code, bool flag,
                             const zelcore::config::ErrorParam& param0,
                             const zelcore::config::ErrorParam& param1,
                             const zelcore::config::ErrorParam& param2,
                             const zelcore::config::ErrorParam& param3) override;
};

}  // namespace tolvo::tamsel_canvas
