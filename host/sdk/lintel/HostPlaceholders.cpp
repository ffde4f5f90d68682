// Host implementations that plug-ins' class tables name before the stand-in
// serves them: each holds a place so the plug-in loads and its bosses can be
// made, and does nothing. The issue that serves one replaces its line here
// with the real implementation.
#include "HostPlaceholders.h"

#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IServiceRegistry.h"

namespace lintel {
namespace {

class Placeholder final : public CTSUnknown<ITSUnknown> {
public:
    using CTSUnknown::CTSUnknown;
};

// A provider boss's 0x124 that offers no service yet: the service registry
// leaves its class out.
class PlaceholderProvider final : public CTSUnknown<IServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;
    ServiceID GetServiceID() const override { return ServiceID(); }
};

constexpr std::uint32_t kPlaceholderProviders[] = {
    0x186,    // the provider of the host's 0x2050C service class
};

constexpr std::uint32_t kPlaceholders[] = {
    0x161E, 0x1617,  // the capture view's view and port-stack parts
    0xCA8F, 0x254B,          // the view's text and snapshot parts
    0x188,                           // the 0x162 part of the host's 0x2050C service class
};

}  // namespace

void registerHostPlaceholders(ImplementationTable& implementations) {
    for (const std::uint32_t id : kPlaceholderProviders)
        if (!implementations.contains(ImplementationID(id)))
            implementations.add(hostImplementation<PlaceholderProvider>(ImplementationID(id)));
    for (const std::uint32_t id : kPlaceholders)
        if (!implementations.contains(ImplementationID(id)))
            implementations.add(hostImplementation<Placeholder>(ImplementationID(id)));
}

}  // namespace lintel
