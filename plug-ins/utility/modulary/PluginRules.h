#pragma once

// The rules of plug-in sets: which plug-ins are Tolvo plug-ins, how new sets
// are named, and how a set's choices meet the plug-ins' dependencies.
#include "modulary/ModularyInterfaces.h"

#include <set>

namespace modulary {

bool IsTolvoPlugin(PluginID id);

// The first of pattern("^1" = 1, 2, 3, ...) that names no set of the list.
TSString UniqueSetName(IPluginConfigList* list, const char* patternKey);
// A name for a copy of (or an import of) a set called `name`: the name itself
// while no set has it, else one with " copy" and a number as needed.
TSString DuplicateSetName(IPluginConfigList* list, TSString name);

// Disabled in the set, or enabled with a dependency that is disabled below.
bool IsDisabledBelow(IPluginConfig* set, IPluginInfoRepository* repository, PluginID id,
                     const TSString& name);
bool HasDisabledDependency(IPluginConfig* set, IPluginInfoRepository* repository, PluginID id);
bool HasEnabledClient(IPluginConfig* set, IPluginInfoRepository* repository, PluginID id);
bool HasRequiredClient(IPluginInfoRepository* repository, PluginID id);
// How many of the set's entries it does not enable.
std::int32_t DisabledCount(IPluginConfig* set);

// The plug-ins the repository lists as dependencies of one, in order, each
// with the version it asks for; `visit` answers whether to go on.
template <class Visit>
void ForEachDependencyVersion(IPluginInfoRepository* repository, PluginID id, Visit&& visit) {
    const DependencyHandle handle = repository->AcquireDependencies(id);
    if (!handle) return;
    for (std::int32_t n = 0;; ++n) {
        const PluginID dependency = repository->GetDependency(handle, n);
        if (dependency == kInvalidPlugin) break;
        std::int32_t major = 0, minor = 0;
        repository->GetDependencyVersion(handle, n, &major, &minor);
        if (!visit(dependency, major, minor)) break;
    }
    repository->ReleaseDependencies(handle);
}

template <class Visit>
void ForEachDependency(IPluginInfoRepository* repository, PluginID id, Visit&& visit) {
    ForEachDependencyVersion(repository, id,
                             [&](PluginID dependency, std::int32_t, std::int32_t) { return visit(dependency); });
}

// The plug-ins that depend on one, in the repository's client order, with
// their names; `visit` answers whether to go on.
template <class Visit>
void ForEachClient(IPluginInfoRepository* repository, PluginID id, Visit&& visit) {
    const std::int32_t count = repository->CountClients(id);
    for (std::int32_t n = 0; n < count; ++n) {
        const PluginID client = repository->GetClient(id, n);
        if (client == kInvalidPlugin) continue;
        TSString name;
        repository->GetName(client, &name);
        if (!visit(client, name)) break;
    }
}

}  // namespace modulary
