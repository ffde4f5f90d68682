// How Lintel reaches the binding host's procedures: by name through the acquire
// callback, and a port's own rows as the painter finds them, newest interface
// first. Errors the host answers are given back here, never raised.
#pragma once

#include "kiv/kiv_base.h"
#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_rov.h"
#include "lintel/GRUser.h"

namespace lintel {

template <class Procedure>
Procedure bindingProc(const char* interfaceName, const char* fullName) {
    KIVAcquireProc acquire = GRUser::Instance()->GetAcquireProc();
    return acquire ? reinterpret_cast<Procedure>(acquire(interfaceName, "", fullName)) : nullptr;
}

inline void releaseBindingError(KIVErr error) {
    if (!error) return;
    if (auto release = bindingProc<KIVErrorReleaseProc>("KIVErrorInterface", "KIVErrorReleaseProc"))
        release(error);
}

// A new atom for the text, or null without a binding host; dropAtom gives it back.
inline KIVAtom newAtom(const char* text) {
    const auto make = bindingProc<KIVNewStringAtomProc>("KIVStringInterface", "KIVNewStringAtomProc");
    return make ? make(text) : nullptr;
}

inline void dropAtom(KIVAtom atom) {
    if (!atom) return;
    if (auto drop = bindingProc<KIVDeleteStringAtomProc>("KIVStringInterface", "KIVDeleteStringAtomProc"))
        drop(atom);
}

// The drawing protocol's rows, from its list.
struct PortRows {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_PORT_PROCS)
};

// A port's own row, of the list's type; null without the port, the row or a
// binding host.
template <PortRows::Slot Slot>
kiv::ProcAt<PortRows, Slot> portRow(KIVContainer port) {
    const auto getMethod = bindingProc<KIVGetMethodV3Proc>("KIVContainerInterface", "KIVGetMethodV3Proc");
    const KIVAtom name = newAtom(PortRows::kRows[Slot].fullName);
    if (!getMethod || !name || !port) {
        dropAtom(name);
        return nullptr;
    }
    void* method = nullptr;
    KIVErr error = getMethod(&method, port, name, name, 0);
    dropAtom(name);
    if (error) {
        releaseBindingError(error);
        return nullptr;
    }
    return reinterpret_cast<kiv::ProcAt<PortRows, Slot>>(method);
}

}  // namespace lintel
