#pragma once

#include "lintel/ITSStream.h"
#include "vividoc_settings/VividocIDs.h"

// What the export provider gives an export command: where to write, how much
// user interface to show, and the format's name.
class IVividocExportCommandData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kVividocExportCommandDataIID;

    // Keeps the object's stream interface (counted); null clears it.
    virtual void SetOutputStream(ITSUnknown* object) = 0;
    // The kept stream, not counted for the caller.
    virtual ITSStream* GetOutputStream() const = 0;
    virtual void SetUIFlags(std::int32_t flags) = 0;
    virtual std::int32_t GetUIFlags() const = 0;
    virtual void SetFormatName(TSString name) = 0;
    virtual TSString GetFormatName() const = 0;

protected:
    ~IVividocExportCommandData() = default;
};
