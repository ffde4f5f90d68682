// The three built-in sets: every plug-in enabled, only the Tolvo plug-ins and
// what they need, only the required plug-ins. They enumerate every known
// plug-in and keep no data of their own.
#include "ModularyAccess.h"
#include "PluginRules.h"
#include "shell/RegisterImplementation.h"

#include <set>

using namespace modulary;

namespace {

// Base of the three sets. A subclass supplies nameKey and IsEnabled; renaming and enabling are
// accepted and silently do nothing, so callers that must know ask IsBuiltIn first.
class AbstractBuiltInPluginConfig : public CTSUnknown<IPluginConfig> {
public:
    using CTSUnknown::CTSUnknown;

    void SetName(const TSString&) override {}
    void GetName(TSString* name) const override {
        // Translated on each call rather than stored. A null name is allowed and ignored.
        if (name) *name = translatedKey(nameKey());
    }
    void SetEnabled(PluginID, const TSString&, bool16) override {}
    // Counts every known plug-in, enabled or not. Without a repository the count is 0 and GetEntry
    // answers kInvalidPlugin, leaving *name as it was.
    std::int32_t CountEntries() const override {
        InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
        return repository ? repository->Count() : 0;
    }
    PluginID GetEntry(std::int32_t index, TSString* name) const override {
        InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
        return repository ? repository->GetAt(index, name) : kInvalidPlugin;
    }
    bool16 IsBuiltIn() const override { return kTrue; }
    void ReadWrite(ITSStream*, ImplementationID) {}

protected:
    virtual const char* nameKey() const = 0;
};

}  // namespace

class AllPluginsPluginConfig final : public AbstractBuiltInPluginConfig {
public:
    using AbstractBuiltInPluginConfig::AbstractBuiltInPluginConfig;
    bool16 IsEnabled(PluginID, const TSString&) const override { return kTrue; }

private:
    const char* nameKey() const override { return "All Plug-ins"; }
};

class TolvoPluginsPluginConfig final : public AbstractBuiltInPluginConfig {
public:
    using AbstractBuiltInPluginConfig::AbstractBuiltInPluginConfig;
    bool16 IsEnabled(PluginID id, const TSString& name) const override {
        InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
        // Without a repository no dependency can be followed and no required plug-in recognised,
        // so the ID alone decides.
        if (!repository) return IsTolvoPlugin(id) ? kTrue : kFalse;
        std::set<std::uint32_t> visited;
        return enabled(repository.get(), id, name, visited) ? kTrue : kFalse;
    }

private:
    const char* nameKey() const override { return "Tolvo Plug-ins"; }

    // A Tolvo or required plug-in, or one that an enabled plug-in depends on.
    static bool enabled(IPluginInfoRepository* repository, PluginID id, const TSString& name,
                        std::set<std::uint32_t>& visited) {
        // Ends dependency cycles: if A and B depend on each other, the walk from A reaches B, then
        // A again, and stops. False is right for a repeated plug-in, because a true result ends
        // the whole search; one seen before has either failed already or is still being examined
        // further up.
        if (!visited.insert(id.Get()).second) return false;
        if (IsTolvoPlugin(id) || repository->IsRequired(id, name)) return true;
        bool enabledClient = false;
        // The walk goes from a plug-in to those that depend on it. If a Tolvo plug-in T needs X,
        // asking about X visits T and finds X enabled. The callback returns false at the first
        // enabled client, since a later one would overwrite enabledClient.
        ForEachClient(repository, id, [&](PluginID client, const TSString& clientName) {
            enabledClient = enabled(repository, client, clientName, visited);
            return !enabledClient;
        });
        return enabledClient;
    }
};

class ReqPluginsPluginConfig final : public AbstractBuiltInPluginConfig {
public:
    using AbstractBuiltInPluginConfig::AbstractBuiltInPluginConfig;
    bool16 IsEnabled(PluginID id, const TSString& name) const override {
        InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
        // Unlike the Tolvo set, this one has nothing to fall back on: without a repository every
        // plug-in counts as disabled.
        return repository && repository->IsRequired(id, name) ? kTrue : kFalse;
    }

private:
    const char* nameKey() const override { return "Required Plug-ins"; }
};

REGISTER_IMPLEMENTATION(AllPluginsPluginConfig, 0xB103, true);
REGISTER_IMPLEMENTATION(TolvoPluginsPluginConfig, 0xB104, true);
REGISTER_IMPLEMENTATION(ReqPluginsPluginConfig, 0xB105, true);
