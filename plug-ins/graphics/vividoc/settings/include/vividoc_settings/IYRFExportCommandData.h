#pragma once

#include "lintel/ITSUnknown.h"
#include "vividoc_settings/VividocIDs.h"

// Whether a YRF export writes a package.
class IYRFExportCommandData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kYRFExportCommandDataIID;

    virtual bool16 SetPackaged(bool16 packaged) = 0;  // answers what it stored
    virtual bool16 GetPackaged() const = 0;

protected:
    ~IYRFExportCommandData() = default;
};
