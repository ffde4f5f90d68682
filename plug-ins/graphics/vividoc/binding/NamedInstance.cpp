#include "vividoc/NamedInstance.h"

#include "kivclient/KIV_NT_NMT.h"

namespace vividoc {

void* KIVGetNamedInstance(const char* name, KIVContainer container) {
    auto* containers = KIV_NT_NMT::CoreTables::containers.get();
    if (containers == nullptr) return nullptr;
    const KIV_NT_NMT::KIVStringAtom atom(name);
    void* instance = nullptr;
    if (KIVErr error = containers->proc<KIVNGetInstanceProc>(kivclient::KIVContainerRows::NGetInstance)(
            &instance, container, atom.atom()))
        KIV_NT_NMT::RaiseKIVError(error);
    return instance;
}

}  // namespace vividoc
