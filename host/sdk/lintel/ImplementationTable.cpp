/*
 * Keeps implementations by ID in one map and aliases in another. Both ways of adding refuse an ID
 * that either map holds, so an ID has one meaning. An alias must name a real implementation, not
 * another alias, so a lookup follows at most one step.
 */
#include "ImplementationTable.h"

namespace lintel {

bool ImplementationTable::add(const Implementation& implementation) {
    if (contains(implementation.id)) return false;
    implementations_.emplace(implementation.id, implementation);
    return true;
}

bool ImplementationTable::addAlias(ImplementationID own, ImplementationID target, PluginID owner) {
    if (contains(own) || !implementations_.contains(target)) return false;
    aliases_.emplace(own, Alias{target, owner});
    return true;
}

const Implementation* ImplementationTable::find(ImplementationID id) const {
    if (const auto alias = aliases_.find(id); alias != aliases_.end()) id = alias->second.target;
    const auto found = implementations_.find(id);
    return found == implementations_.end() ? nullptr : &found->second;
}

// Another plug-in's alias to a withdrawn implementation stays, and find then gives null for it.
void ImplementationTable::withdraw(PluginID owner) {
    std::erase_if(implementations_, [&](const auto& entry) { return entry.second.plugin == owner; });
    std::erase_if(aliases_, [&](const auto& entry) { return entry.second.owner == owner; });
}

void ImplementationTable::clear() {
    implementations_.clear();
    aliases_.clear();
}

}  // namespace lintel
