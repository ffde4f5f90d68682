#pragma once

#include "lintel/TSString.h"

// The session's one global error code: 0 (kSuccess) until something fails.
LINTEL_API ErrorCode TSGetGlobalErrorCode();
LINTEL_API void TSSetGlobalErrorCode(ErrorCode code);

// Keeps the global error code of the enclosing work: clears it for the scope,
// and puts the saved code back when the scope ends, whatever the scope set.
class LINTEL_API GlobalErrorStatePreserver {
public:
    GlobalErrorStatePreserver();
    ~GlobalErrorStatePreserver();
    GlobalErrorStatePreserver(const GlobalErrorStatePreserver&) = delete;
    GlobalErrorStatePreserver& operator=(const GlobalErrorStatePreserver&) = delete;

private:
    ErrorCode saved_;
};

class LINTEL_API ErrorUtils {
public:
    // The translated text of an error code: the host's own table first, then
    // every error-string service; empty for a code in no table.
    static TSString TSGetErrorString(ErrorCode code);
};
