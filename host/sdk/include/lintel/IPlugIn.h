#pragma once

#include "lintel/BVFile.h"
#include "lintel/ids.h"

#include <cstdint>

// What GetPlugIn answers: the plug-in's one static object. The slots in order:
// 0 start-up, 1 shut-down, 2 and 3 yes/no queries, 4 notification, 5 and 6 get
// and set the plug-in ID, 7 the plug-in's own file, 8 register implementations,
// 9 the destructor.
class IPlugIn {
public:
    virtual bool16 StartUp(std::uint32_t hostArgument) = 0;
    virtual bool16 ShutDown() = 0;
    virtual bool16 FirstQuery() = 0;
    virtual bool16 SecondQuery() = 0;
    virtual void Notify(std::uint32_t argument) = 0;
    virtual PluginID GetPluginID() const = 0;
    virtual void SetPluginID(PluginID id) = 0;
    virtual BVFile GetResourceFile() const = 0;
    virtual void RegisterImplementations(PluginID id, std::uint32_t unused) = 0;
    virtual ~IPlugIn() {}
};

// The export every plug-in file carries, by name at ordinal 1.
using GetPlugInProc = IPlugIn* (*)();
