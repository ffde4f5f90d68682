#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/LintelAPI.h"

// The host's session (class 0x101): the boss that holds the implementation
// registry and, later, the session's services.
class ISession : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSessionIID;

protected:
    ~ISession() = default;
};

// The current session, not counted; null while no host runs.
LINTEL_API ISession* GetExecutionContextSession();
