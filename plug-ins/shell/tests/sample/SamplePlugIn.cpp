// The sample's plug-in class: the shell's PlugIn, misbehaving when a test asks.
#include "SampleContract.h"
#include "shell/PlugIn.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

// The variable is read afresh at each call, so a behaviour can change while the plug-in is loaded.
// GetEnvironmentVariableW returns 0 for an unset variable and the size it needs, here 64 or more,
// for a value that does not fit; neither matches any behaviour.
bool asked(const wchar_t* behaviour) {
    wchar_t value[64] = {};
    const DWORD length = GetEnvironmentVariableW(sample::kBehaviourVariable, value, 64);
    return length > 0 && length < 64 && std::wstring(value) == behaviour;
}

class SamplePlugIn final : public PlugIn {
public:
    // Both failures come before the base class's StartUp, which therefore has not run when the
    // host sees them.
    bool16 StartUp(std::uint32_t hostArgument) override {
        if (asked(L"start-throws")) throw std::runtime_error("sample start-up fails on request");
        if (asked(L"start-fails")) return kFalse;
        return PlugIn::StartUp(hostArgument);
    }
    bool16 ShutDown() override {
        if (asked(L"shutdown-throws")) throw std::runtime_error("sample shut-down fails on request");
        return PlugIn::ShutDown();
    }
    PluginID GetPluginID() const override {
        // One above the real ID, so it differs from the base class's answer whatever that is.
        return asked(L"wrong-id") ? PluginID(PlugIn::GetPluginID().Get() + 1) : PlugIn::GetPluginID();
    }
    BVFile GetResourceFile() const override {
        if (!asked(L"wrong-file")) return PlugIn::GetResourceFile();
        BVFile other;
        other.SetTString(L"C:\\windows\\system32\\kernel32.dll");
        return other;
    }
    void RegisterImplementations(PluginID id, std::uint32_t unused) override {
        if (asked(L"register-throws")) throw std::runtime_error("sample registration fails on request");
        PlugIn::RegisterImplementations(id, unused);
    }
};

}  // namespace

PLUGIN_CLASS(SamplePlugIn)
