#pragma once

#include "lintel/ITSUnknown.h"

#include <cstdint>

// Says which service its boss provides (interface 0x124). The host's
// implementations 0x189 (error strings) and 0xFF0040 (start-up and shut-down)
// serve every plug-in's provider class.
class IServiceProvider : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kServiceProviderIID;
    virtual ServiceID GetServiceID() const = 0;

protected:
    ~IServiceProvider() = default;
};

// The session's service registry (interface 0x120): the provider bosses of a
// service, in the order their plug-ins loaded.
class IServiceRegistry : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kServiceRegistryIID;
    virtual std::int32_t GetServiceProviderCount(ServiceID service) const = 0;
    // The provider's boss, counted; null past the end.
    virtual ITSUnknown* QueryNthServiceProvider(ServiceID service, std::int32_t index) const = 0;

protected:
    ~IServiceRegistry() = default;
};

// A start-up and shut-down service (interface 0x149): called once the
// workspace exists and plug-ins have started, and at exit in reverse order.
class IStartupShutdownService : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStartupShutdownIID;
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;

protected:
    ~IStartupShutdownService() = default;
};
