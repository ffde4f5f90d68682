#pragma once

#include "lintel/IImplementationRegistry.h"

#include <cstdint>

// One static node per implementation of the plug-in. Building it puts it at the
// head of the plug-in's chain, so the chain runs from the newest node to the oldest.
struct ImplementationRegistration {
    ImplementationRegistration(ImplementationID id, ImplementationConstruct construct,
                               ImplementationDestroy destroy, ImplementationSize size,
                               ImplementationReadWrite readWrite);

    ImplementationID id;
    ImplementationConstruct construct;
    ImplementationDestroy destroy;
    ImplementationSize size;
    ImplementationReadWrite readWrite;
    std::uint32_t reserved1 = 0;
    std::uint32_t reserved2 = 0;
    const ImplementationRegistration* next;
};

// The second chain: (implementation ID, value) pairs, offered to the registry first.
struct ImplementationValueRegistration {
    ImplementationValueRegistration(ImplementationID id, std::uint32_t value);

    ImplementationID id;
    std::uint32_t value;
    const ImplementationValueRegistration* next;
};

namespace plugin_shell {

const ImplementationRegistration* registrationChain();
const ImplementationValueRegistration* valueChain();
// Hands both chains to the session's registry under the given plug-in ID; with
// no session, nothing is registered.
void registerChains(PluginID plugin);

}  // namespace plugin_shell
