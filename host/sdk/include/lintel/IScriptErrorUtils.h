#pragma once

#include "lintel/IScriptEventData.h"

// The script-error utility on the utilities boss: a provider that refuses a
// value reports it here, so the script sees which property failed and why.
class IScriptErrorUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScriptErrorUtilsIID;
    // Records the property and the error on the request and answers the error.
    virtual ErrorCode SetPropertyError(IScriptEventData* data, ScriptID property, ErrorCode error) = 0;

protected:
    ~IScriptErrorUtils() = default;
};
