#pragma once

// REGISTER_IMPLEMENTATION(Class, id, persistent): the registration node of one
// implementation, at global scope, with an unqualified class name. The plug-in's
// resource source lists every implementation; a node that is not listed there
// (or whose persistent mark differs) does not compile, and a listed
// implementation without a node does not link.
#include "lintel/ImplementationCallbacks.h"
#include "registrations.gen.h"
#include "shell/ImplementationRegistration.h"

namespace plugin_shell {

constexpr bool sameName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

constexpr bool isListed(std::uint32_t id, bool persistent, const char* className) {
    for (const auto& listed : generated::kListedImplementations) {
        if (listed.id == id) return listed.persistent == persistent && sameName(listed.className, className);
    }
    return false;
}

template <class T, bool persistent>
constexpr ImplementationReadWrite readWriteOf() {
    if constexpr (persistent) {
        return &ImplementationCallbacks<T>::ReadWrite;
    } else {
        return nullptr;
    }
}

}  // namespace plugin_shell

#define REGISTER_IMPLEMENTATION(Class, id, persistent)                                                       \
    static_assert(plugin_shell::isListed((id), (persistent), #Class), #Class                                 \
                  " is not in the implementation list of plugin.hostres, or its persistent mark differs");   \
    ImplementationRegistration kRegistration_##Class(                                                        \
        ImplementationID(id), ImplementationCallbacks<Class>::Construct,                                     \
        ImplementationCallbacks<Class>::Destroy, ImplementationCallbacks<Class>::Size,                       \
        plugin_shell::readWriteOf<Class, (persistent)>())
