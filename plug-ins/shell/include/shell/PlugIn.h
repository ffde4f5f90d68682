#pragma once

#include "lintel/IPlugIn.h"

// The plug-in object every plug-in carries: answers yes to start-up and shut-down,
// no and yes to the two queries, keeps the plug-in ID the host gives it, reports
// the file captured at process attach and registers the plug-in's
// implementations. A plug-in with more to do at start or stop derives from it
// and names its class with PLUGIN_CLASS.
class PlugIn : public IPlugIn {
public:
    PlugIn() = default;
    ~PlugIn() override = default;

    bool16 StartUp(std::uint32_t hostArgument) override;
    bool16 ShutDown() override;
    bool16 FirstQuery() override;
    bool16 SecondQuery() override;
    void Notify(std::uint32_t argument) override;
    PluginID GetPluginID() const override;
    void SetPluginID(PluginID id) override;
    BVFile GetResourceFile() const override;
    void RegisterImplementations(PluginID id, std::uint32_t unused) override;

private:
    PluginID id_ = kInvalidPlugin;
};

namespace plugin_shell {
// The one static plug-in object; PLUGIN_CLASS defines it.
IPlugIn* PlugInObject();
}  // namespace plugin_shell

// Defines the plug-in's static object as an instance of `Class`, built by a
// static initialiser. Used once per plug-in, at namespace scope; add_host_plugin
// uses PlugIn itself unless told OWN_PLUGIN_CLASS.
#define PLUGIN_CLASS(Class)                                                                                  \
    namespace {                                                                                              \
    Class thePlugInObject;                                                                                   \
    }                                                                                                        \
    IPlugIn* plugin_shell::PlugInObject() { return &thePlugInObject; }
