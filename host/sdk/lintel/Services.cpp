/*
 * Keeps the table from service to provider classes and runs the services that live as long as the
 * session. collect fills the table by asking each provider what it offers; the registry interface
 * and start read from it. start makes the start-up services and then opens the front layout view
 * for the layout actions, and stop undoes this in reverse. Calls into providers go through a
 * guard, so one failure is recorded as the global error and the rest still get their turn.
 */
#include "Services.h"

#include "Host.h"
#include "HostImplementations.h"
#include "HostLog.h"
#include "HostServiceProvider.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ILayoutAction.h"
#include "lintel/ISelection.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/InterfacePtr.h"
#include "resources/ByteReader.h"

#include <algorithm>

namespace lintel {
namespace {

class ServiceRegistry final : public CTSUnknown<IServiceRegistry> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t GetServiceProviderCount(ServiceID service) const override {
        Host* host = Host::current();
        return host ? static_cast<std::int32_t>(host->services().providers(service).size()) : 0;
    }
    // Makes an object of the class on each call and hands its reference to the caller. A negative
    // index, one past the end or no current host gives null.
    ITSUnknown* QueryNthServiceProvider(ServiceID service, std::int32_t index) const override {
        Host* host = Host::current();
        if (!host || index < 0) return nullptr;
        const auto& classes = host->services().providers(service);
        if (static_cast<std::size_t>(index) >= classes.size()) return nullptr;
        return host->createObject(classes[static_cast<std::size_t>(index)], kBossIID);
    }
};

// Every service a provider offers: its one ID, or the list of one that offers several.
std::vector<ServiceID> offeredServices(const IServiceProvider& provider) {
    if (!provider.HasMultipleIDs()) return {provider.GetServiceID()};
    // Bounded: a provider claiming absurd counts offers at most this many.
    constexpr std::int32_t kMostServices = 4096;
    std::vector<ServiceID> services(16);
    // The first call offers room for 16 and the returned count tells whether that was enough. A
    // count of 20 grows the list to 20 and asks again; a count of 5000 grows it to 4096.
    std::int32_t count = provider.GetServiceIDs(services.data(), static_cast<std::int32_t>(services.size()));
    if (count > static_cast<std::int32_t>(services.size())) {
        services.resize(static_cast<std::size_t>(std::min(count, kMostServices)));
        count = provider.GetServiceIDs(services.data(), static_cast<std::int32_t>(services.size()));
    }
    // The second count may still exceed the room or be negative, so it is held between 0 and the
    // list's size: 5000 against 4096 keeps 4096, and -1 keeps none.
    services.resize(static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(services.size()))));
    return services;
}

template <class Call>
void serviceCall(const std::string& what, Call&& call) {
    // A failed call sets the global error code and returns normally, so loops over providers carry
    // on with the next one.
    if (!guardedCall(what, call)) TSSetGlobalErrorCode(kFailure);
}

}  // namespace

// Replaces the whole table and needs a current host. Classes stay in the order given, which sets
// both the registry's index and the order of starting.
void Services::collect(const std::vector<ClassID>& providerClasses) {
    providers_.clear();
    Host* host = Host::current();
    for (const ClassID provider : providerClasses) {
        InterfacePtr<IServiceProvider> boss(
            static_cast<IServiceProvider*>(host->createObject(provider, kServiceProviderIID)));
        if (!boss) continue;
        std::vector<ServiceID> services;
        // If the call fails before the assignment, the list stays empty and the provider is
        // entered under no service.
        serviceCall("the service provider of class " + hexID(provider.Get()),
                    [&] { services = offeredServices(*boss.get()); });
        for (const ServiceID service : services) {
            auto& classes = providers_[service];
            // The invalid ID is not offered to anyone, and a provider that names the same service
            // twice is listed once.
            if (service != ServiceID() && std::find(classes.begin(), classes.end(), provider) == classes.end())
                classes.push_back(provider);
        }
    }
}

// An unknown service yields a shared empty list, never null. The reference leads into the table
// otherwise, so it must not be kept across collect or clear.
const std::vector<ClassID>& Services::providers(ServiceID service) const {
    static const std::vector<ClassID> none;
    const auto found = providers_.find(service);
    return found == providers_.end() ? none : found->second;
}

void Services::start() {
    Host* host = Host::current();
    for (const ClassID provider : providers(kStartupShutdownService)) {
        auto* service =
            static_cast<IStartupShutdownService*>(host->createObject(provider, kStartupShutdownIID));
        if (!service) continue;
        // Recorded before Startup is called, so a service whose start fails is still shut down and
        // released by stop.
        running_.push_back(service);
        serviceCall("the start-up service of class " + hexID(provider.Get()), [&] { service->Startup(); });
    }
    openLayoutView();
}

void Services::openLayoutView() {
    Host* host = Host::current();
    // With no layout action to tell, the view is not queried at all.
    if (providers(kLayoutActionService).empty()) return;
    InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
    // The queried reference is kept in the member until closeLayoutView, since the actions are
    // handed the same view again when it closes.
    layoutView_ = layout ? layout->QueryFrontView() : nullptr;
    if (!layoutView_) return;
    for (const ClassID provider : providers(kLayoutActionService)) {
        auto* action = static_cast<ILayoutAction*>(host->createObject(provider, ILayoutAction::kDefaultIID));
        if (!action) continue;
        layoutActions_.push_back(action);
        serviceCall("the layout action of class " + hexID(provider.Get()), [&] {
            action->ViewOpening(layoutView_);
            action->Attach(layoutView_, layoutView_);
        });
    }
}

void Services::closeLayoutView() {
    // Undoes the opening backwards: last action first, and Detach before ViewClosed where opening
    // had ViewOpening before Attach.
    for (auto held = layoutActions_.rbegin(); held != layoutActions_.rend(); ++held) {
        auto* action = static_cast<ILayoutAction*>(*held);
        serviceCall("a layout action", [&] {
            action->Detach(layoutView_, layoutView_);
            action->ViewClosed(layoutView_);
        });
        // Outside the guarded call, so the reference is given back even when the action fails.
        action->Release();
    }
    layoutActions_.clear();
    if (layoutView_) layoutView_->Release();
    layoutView_ = nullptr;
}

// The layout view closes first because it opened last. Both lists end up empty, so a second call
// finds nothing to shut down or release twice.
void Services::stop() {
    closeLayoutView();
    for (auto service = running_.rbegin(); service != running_.rend(); ++service) {
        auto* shutdown = static_cast<IStartupShutdownService*>(*service);
        serviceCall("a shut-down service", [&] { shutdown->Shutdown(); });
        shutdown->Release();
    }
    running_.clear();
}

void Services::clear() {
    stop();
    providers_.clear();
}

void registerServiceClasses(ImplementationTable& implementations) {
    implementations.add(hostImplementation<HostServiceProvider<kErrorStringService.Get()>>(kErrorStringProviderImpl));
    implementations.add(
        hostImplementation<HostServiceProvider<kStartupShutdownService.Get()>>(kStartupShutdownProviderImpl));
    // Two implementation IDs announce the same start-up service, so classes declaring either one
    // are found by start.
    implementations.add(hostImplementation<HostServiceProvider<kStartupShutdownService.Get()>>(kStartupProviderImpl));
    implementations.add(hostImplementation<HostServiceProvider<kLayoutActionService.Get()>>(kLayoutActionProviderImpl));
    implementations.add(hostImplementation<ServiceRegistry>(kServiceRegistryImpl));
}

}  // namespace lintel
