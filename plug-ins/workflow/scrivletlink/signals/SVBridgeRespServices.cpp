// The service providers that make the adornment updater a responder to the
// plug-in's own two signals.
#include "ScrivletIds.h"

#include "lintel/IServiceRegistry.h"
#include "shell/RegisterImplementation.h"

namespace {

// The service ID is a template argument, so each signal gets its own provider type and
// GetServiceID needs no stored value.
template <std::uint32_t Service>
class NamedSignalProvider : public CServiceProvider {
public:
    NamedSignalProvider(ITSUnknown* boss, const wchar_t* name) : CServiceProvider(boss), name_(name) {}
    void GetName(TSString* name) const override {
        // A null target is tolerated and left alone.
        if (name) *name = TSString(name_);
    }
    ServiceID GetServiceID() const override { return ServiceID(Service); }
    bool16 IsDefaultServiceProvider() const override { return kFalse; }
    std::int32_t GetInstallationStatus() const override { return 0; }

private:
    // Only the pointer is kept, so the text must outlive the provider; both classes below pass
    // string literals, which do.
    const wchar_t* name_;
};

}  // namespace

// Adds nothing but the signal and the name; all behaviour comes from the template.
class SVBridgeLayoutRespService final : public NamedSignalProvider<scrivletlink::kLayoutSignal> {
public:
    explicit SVBridgeLayoutRespService(ITSUnknown* boss) : NamedSignalProvider(boss, L"SVBridgeLayoutRespService") {}
};

class SVBridgeStoryLockRespService final : public NamedSignalProvider<scrivletlink::kStoryLockSignal> {
public:
    explicit SVBridgeStoryLockRespService(ITSUnknown* boss)
        : NamedSignalProvider(boss, L"SVBridgeStoryLockRespService") {}
};

// Each provider is registered under its own ID, one per signal.
REGISTER_IMPLEMENTATION(SVBridgeLayoutRespService, 0x18F11, false);
REGISTER_IMPLEMENTATION(SVBridgeStoryLockRespService, 0x18F12, false);
