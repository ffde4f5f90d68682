#pragma once

#include "lintel/IImplementationRegistry.h"

#include <map>
#include <string>

namespace lintel {

struct Implementation {
    PluginID plugin;
    ImplementationID id;
    ImplementationConstruct construct = nullptr;
    ImplementationDestroy destroy = nullptr;
    ImplementationSize size = nullptr;
    ImplementationReadWrite readWrite = nullptr;
};

// Every implementation the host and the loaded plug-ins registered, and the
// aliases that let a plug-in's implementation ID name a host implementation.
class ImplementationTable {
public:
    bool add(const Implementation& implementation);  // false when the ID is taken
    bool addAlias(ImplementationID own, ImplementationID target, PluginID owner);
    // The implementation an ID stands for, aliases followed; null when unknown.
    const Implementation* find(ImplementationID id) const;
    bool contains(ImplementationID id) const {
        return implementations_.contains(id) || aliases_.contains(id);
    }
    // Takes out what a plug-in registered and the aliases it made.
    void withdraw(PluginID owner);
    void clear();

private:
    struct Alias {
        ImplementationID target;
        PluginID owner;
    };
    std::map<ImplementationID, Implementation> implementations_;
    std::map<ImplementationID, Alias> aliases_;
};

}  // namespace lintel
