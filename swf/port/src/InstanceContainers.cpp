/*
 * Wraps a native instance in a host container under a signature, and finds it again by that
 * signature. Both ways go through the host's container table, and a missing table raises an error.
 */
#include "vantryport/InstanceContainers.h"

#include "kivhandles/ClientHandles.h"

namespace vantry {
namespace {

using kivclient::KIVContainerRows;

auto* containerTable() {
    auto* table = KIV_T_MT::CoreTables::containers.get();
    if (table == nullptr) KIV_T_MT::ThrowMissingInterface();
    return table;
}

}  // namespace

KIVContainer MakeInstanceContainer(void* instance, const char* signature, const char* primaryInterface,
                                   KIVDestroyProc destroy) {
    KIVContainer container = nullptr;
    try {
        KIV_T_MT::KIVStringAtom signatureAtom(signature);
        KIV_T_MT::KIVStringAtom interfaceAtom(primaryInterface);
        auto newFull = containerTable()->proc<KIVContainerRows::NewFullContainer>();
        KIV_T_MT::Check(
            newFull(&container, instance, signatureAtom.atom(), destroy, interfaceAtom.atom(), 0, 0, 0));
    } catch (...) {
        // The instance is taken over from the moment of the call: if an atom, the table or the
        // container fails, it is destroyed here, so the caller must not destroy it again.
        destroy(instance);
        throw;
    }
    return container;
}

void* FindInstance(KIVContainer container, const char* signature) {
    if (container == nullptr) return nullptr;
    KIV_T_MT::KIVStringAtom signatureAtom(signature);
    void* instance = nullptr;
    auto nGetInstance = containerTable()->proc<KIVContainerRows::NGetInstance>();
    KIV_T_MT::Check(nGetInstance(&instance, container, signatureAtom.atom()));
    return instance;
}

}  // namespace vantry
