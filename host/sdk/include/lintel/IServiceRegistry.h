#pragma once

#include "lintel/CTSUnknown.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

// Says which service its boss provides (interface 0x124). The host's
// implementations 0x189 (error strings) and 0xFF0040 (start-up and shut-down)
// serve every plug-in's provider class. A provider of one service gives only
// its ID; the other operations have the answers of such a provider.
class IServiceProvider : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kServiceProviderIID;
    // The provider's name, for logs.
    virtual void GetName(TSString* name) const {
        if (name) *name = TSString();
    }
    virtual ServiceID GetServiceID() const = 0;
    // Whether it is its service's default provider, and its installation
    // state; the host reads neither.
    virtual bool16 IsDefaultServiceProvider() const { return kFalse; }
    virtual std::int32_t GetInstallationStatus() const { return 0; }
    // A provider of several services answers true and lists them all: up to
    // capacity IDs are written, the answer is how many there are.
    virtual bool16 HasMultipleIDs() const { return kFalse; }
    virtual std::int32_t GetServiceIDs(ServiceID* ids, std::int32_t capacity) const {
        if (ids && capacity > 0) ids[0] = GetServiceID();
        return 1;
    }

protected:
    ~IServiceProvider() = default;
};
using IJ7ServiceProvider = IServiceProvider;

// The host's provider of the start-up and shut-down service that a plug-in's
// class may name beside its IStartupShutdownService.
inline constexpr ImplementationID kStartupProviderImpl{0x1B4};

// The base of a plug-in's service provider.
class CServiceProvider : public CTSUnknown<IServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;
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
