#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/ids.h"

inline constexpr ClassID kExportHelperBoss{0xA2F};
inline constexpr TSIID kExportHelperIID{0x161E};
// What the session lends the helper for an export.
inline constexpr TSIID kExportSessionIID{0x161D};

// The host's export helper (class 0xA2F): an export holds it, lent the
// session's export interface, for as long as it runs.
class IExportHelper : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kExportHelperIID;
    virtual void TakeSessionInterface(ITSUnknown* sessionInterface) = 0;
    virtual void GiveBackSessionInterface(ITSUnknown* sessionInterface) = 0;

protected:
    ~IExportHelper() = default;
};
