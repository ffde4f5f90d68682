#pragma once

// Host-only control of the seam to the binding host: which acquire callback
// GRUser hands out, and the binding errors plug-ins handed to the host.
#include "kiv/kiv_types.h"
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {

// From now on GRUser answers this callback (null: no binding host) instead of
// the binding host's own, until LintelUseBindingHostAcquireProc.
LINTEL_API void LintelSetKIVAcquireProc(KIVAcquireProc acquire);
LINTEL_API void LintelUseBindingHostAcquireProc();

// Errors handed to KIVHandleErrorPublic, oldest first, as the binding host's
// text of each ("component/id: message"); kept until cleared.
LINTEL_API std::int32_t LintelKIVErrorCount();
LINTEL_API const char* LintelKIVErrorAt(std::int32_t index);
LINTEL_API void LintelClearKIVErrors();
}
