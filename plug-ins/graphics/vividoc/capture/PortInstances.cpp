/*
 * Attaches an instance to a container under an interface name, and looks up the procedures that
 * interface overrides, keeping the ones found in a map on the lookup object. An error from a
 * container call is raised, not returned.
 */
#include "vividoc_capture/PortInstances.h"

namespace vividoc {
namespace {

using Containers = kivclient::KIVContainerRows;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

}  // namespace

void RegisterPortInstance(KIVContainer container, const char* interfaceName, void* instance,
                          KIVDestroyProc destroy) {
    const KIV_NT_NMT::KIVStringAtom name(interfaceName);
    Check(ContainerProc<Containers::RegisterInterface>()(container, name.atom()));
    Check(ContainerProc<Containers::RegisterInstance>()(container, instance, name.atom(), destroy));
}

void* ParentProcs::Find(KIVContainer container, const char* shortName, const char* fullName) {
    if (auto found = procs_.find(shortName); found != procs_.end()) return found->second;
    const KIV_NT_NMT::KIVStringAtom interfaceAtom(interfaceName_);
    const KIV_NT_NMT::KIVStringAtom shortAtom(shortName);
    const KIV_NT_NMT::KIVStringAtom fullAtom(fullName);
    void* procedure = nullptr;
    Check(ContainerProc<Containers::GetParentMethod>()(&procedure, container, interfaceAtom.atom(),
                                                       shortAtom.atom(), fullAtom.atom()));
    // A null answer is not kept, so a missing parent is looked up again at the next call. The key
    // is the short name alone, so within one object a short name has to stand for one procedure.
    if (procedure) procs_[shortName] = procedure;
    return procedure;
}

}  // namespace vividoc
