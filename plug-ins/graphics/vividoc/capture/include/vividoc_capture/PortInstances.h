// What every port the plug-in stacks on a host port's container shares: its
// instance registered under its interface's name, and the procedures of the
// interfaces below it, asked of the host once per name.
#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "kivclient/rows/ROVPortRows.h"
#include "vividoc/NamedInstance.h"

#include <map>
#include <memory>
#include <string>

namespace vividoc {

// A procedure of the host's container table; a missing table is raised.
template <kivclient::KIVContainerRows::Slot Slot>
kiv::ProcAt<kivclient::KIVContainerRows, Slot> ContainerProc() {
    auto* containers = KIV_NT_NMT::CoreTables::containers.get();
    if (containers == nullptr) KIV_NT_NMT::ThrowMissingInterface();
    return containers->proc<Slot>();
}

// Pushes the interface on the container and registers the instance under its
// name, with the procedure that destroys it when the container goes; an error
// the host answers is raised, and the instance is then still the caller's.
void RegisterPortInstance(KIVContainer container, const char* interfaceName, void* instance,
                          KIVDestroyProc destroy);

// The same for an instance the container then owns, deleted with it; when
// registration fails it is deleted at once.
template <typename Instance>
void AdoptPortInstance(KIVContainer container, const char* interfaceName,
                       std::unique_ptr<Instance> instance) {
    RegisterPortInstance(container, interfaceName, instance.get(), [](void* held) {
        ForgetNamedInstance(held);
        delete static_cast<Instance*>(held);
    });
    instance.release();
}

class ParentProcs {
public:
    explicit ParentProcs(const char* interfaceName) : interfaceName_(interfaceName) {}

    // The procedure of that full name below this interface, or null when none
    // answers; only found ones are kept, so a later lookup asks again.
    void* Find(KIVContainer container, const char* shortName, const char* fullName);
    template <typename Procedure>
    Procedure Get(KIVContainer container, const char* shortName, const char* fullName) {
        return reinterpret_cast<Procedure>(Find(container, shortName, fullName));
    }
    // A protocol row's procedure below this interface, typed by the row.
    template <kivclient::ROVPortRows::Slot Slot>
    kiv::ProcAt<kivclient::ROVPortRows, Slot> Get(KIVContainer container) {
        const kiv::ProcNames& row = kivclient::ROVPortRows::kRows[Slot];
        return Get<kiv::ProcAt<kivclient::ROVPortRows, Slot>>(container, row.shortName, row.fullName);
    }
    void Clear() { procs_.clear(); }

private:
    const char* interfaceName_;
    std::map<std::string, void*> procs_;
};

}  // namespace vividoc
