/*
 * Looks up a named instance in a host container and remembers the last one found. The cache has a
 * single entry and stores plain pointers, so it must be cleared through the forget functions
 * before the container or its data goes away.
 */
#include "vividoc/NamedInstance.h"

#include "kivclient/KIV_NT_NMT.h"

namespace vividoc {
namespace {

struct CachedInstance {
    KIVContainer container = nullptr;
    const char* name = nullptr;
    void* data = nullptr;
};

CachedInstance cachedInstance;

}  // namespace

void* KIVGetNamedInstance(const char* name, KIVContainer container) {
    auto* containers = KIV_NT_NMT::CoreTables::containers.get();
    if (containers == nullptr) return nullptr;
    const KIV_NT_NMT::KIVStringAtom atom(name);
    void* instance = nullptr;
    if (KIVErr error =
            containers->proc<kivclient::KIVContainerRows::NGetInstance>()(&instance, container, atom.atom()))
        KIV_NT_NMT::RaiseKIVError(error);
    return instance;
}

void* KIVGetNamedInstanceCached(KIVContainer container, const char* name) {
    // Names are compared by address, not by text. Equal text at another address merely costs a
    // fresh lookup, but a buffer reused for a different name would match wrongly, so pass string
    // literals.
    if (container != nullptr && container == cachedInstance.container && name == cachedInstance.name)
        return cachedInstance.data;
    void* data = KIVGetNamedInstance(name, container);
    // A null answer is not cached, so an instance created later is found on the next call.
    if (data != nullptr) cachedInstance = {container, name, data};
    return data;
}

void ForgetNamedInstanceCache() { cachedInstance = {}; }

void ForgetNamedInstance(const void* data) {
    if (data != nullptr && cachedInstance.data == data) cachedInstance = {};
}

}  // namespace vividoc
