// The services sample's start-up and shut-down service: counts its calls, which
// tests read through the plug-in's exports.
#include "lintel/CTSUnknown.h"
#include "lintel/IServiceRegistry.h"
#include "shell/RegisterImplementation.h"

#include <cstdint>

namespace {

std::int32_t startups = 0;
std::int32_t shutdowns = 0;

}  // namespace

class ServicesStartup final : public CTSUnknown<IStartupShutdownService> {
public:
    using CTSUnknown::CTSUnknown;
    void Startup() override { ++startups; }
    void Shutdown() override { ++shutdowns; }
};

REGISTER_IMPLEMENTATION(ServicesStartup, 0xFE0206, false);

extern "C" std::int32_t ServicesStartupCalls() { return startups; }

extern "C" std::int32_t ServicesShutdownCalls() { return shutdowns; }
