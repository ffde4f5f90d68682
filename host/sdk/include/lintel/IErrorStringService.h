#pragma once

#include "lintel/CTSUnknown.h"
#include "lintel/TSString.h"

// An error-string service (interface 0x14B): the texts of one plug-in's error codes.
class IErrorStringService : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kErrorStringServiceIID;
    // The translated text of a code in the service's table into `text`; kFalse
    // (text untouched) for another code.
    virtual bool16 GetErrorString(ErrorCode code, TSString* text) = 0;

protected:
    ~IErrorStringService() = default;
};

// The text of a code in one error-string resource (type 107) of a loaded
// plug-in, translated; kFalse when the plug-in, the table or the code is unknown.
LINTEL_API bool16 LookUpErrorString(PluginID plugin, std::uint32_t tableID, ErrorCode code, TSString* text);

// The host's error-string service over one of a plug-in's error tables; a
// plug-in's implementation derives from it and passes its own ID and table.
class CErrorStringService : public CTSUnknown<IErrorStringService> {
public:
    CErrorStringService(ITSUnknown* boss, PluginID plugin, std::uint32_t tableID)
        : CTSUnknown(boss), plugin_(plugin), tableID_(tableID) {}

    bool16 GetErrorString(ErrorCode code, TSString* text) override {
        return LookUpErrorString(plugin_, tableID_, code, text);
    }

private:
    PluginID plugin_;
    std::uint32_t tableID_;
};
