/*
 * Wraps a port object in a host container and finds it again from that container. Wrap hands the
 * port over together with deletePort, and Unwrap asks for the instance by the same signature atom.
 * Errors raised while drawing go to the caller's strategist and are then kept on the port.
 */
#include "vantryport/ROVVantryKIVImpl.h"

#include "kivhandles/ObjectModel.h"
#include "vantryport/InstanceContainers.h"

namespace vantry {
namespace {

using kivclient::KIVContainerRows;

// The port's signature and interface atoms, made once at the first use after
// a start (under the lazy pointer's lock) and dropped at stop.
struct MyStringAtoms {
    KIV_T_MT::KIVStringAtom signature{ROVVantryKIVImpl::kSignature};
    KIV_T_MT::KIVStringAtom interface { ROVVantryKIVImpl::kInterface };
};
KIV_T_MT::TKIVLazyObjectPointer<MyStringAtoms> portAtoms;

// The destructor is run by hand because the memory goes back through KIVMemFree, so a port passed
// to Wrap must lie in host memory.
void KIV_CALL deletePort(void* instance) {
    auto* port = static_cast<ROVVantryKIVImpl*>(instance);
    port->~ROVVantryKIVImpl();
    KIV_T_MT::KIVMemFree(port);
}

auto* containerTable() {
    auto* table = KIV_T_MT::CoreTables::containers.get();
    if (table == nullptr) KIV_T_MT::ThrowMissingInterface();
    return table;
}

void registerInterface(KIVContainer container, const char* name) {
    KIV_T_MT::KIVStringAtom atom(name);
    KIV_T_MT::Check(containerTable()->proc<KIVContainerRows::RegisterInterface>()(container, atom.atom()));
}

}  // namespace

KIVContainer ROVVantryKIVImpl::Wrap(ROVVantryKIVImpl* port) {
    KIVContainer container = nullptr;
    try {
        MyStringAtoms& atoms = portAtoms.get();
        KIV_T_MT::Check(containerTable()->proc<KIVContainerRows::NewFullContainer>()(
            &container, port, atoms.signature.atom(), deletePort, atoms.interface.atom(), 0, 0, 0));
    } catch (...) {
        // Wrap owns the port from the moment it is called: without a container to hold it, it is
        // destroyed here and the caller must not touch it again.
        deletePort(port);
        throw;
    }
    // If a registration below throws, this reference lets go of the container; release() hands it
    // to the caller on success.
    KIV_T_MT::KIVContainerRef held = KIV_T_MT::KIVContainerRef::adopt(container);
    registerInterface(container, "ROVVantryInterface");
    registerInterface(container, "ROVSWFGStatePortInterface");
    port->container_ = container;
    return held.release();
}

ROVVantryKIVImpl* ROVVantryKIVImpl::Unwrap(KIVContainer container) {
    if (container == nullptr) return nullptr;
    void* instance = nullptr;
    KIV_T_MT::Check(containerTable()->proc<KIVContainerRows::NGetInstance>()(
        &instance, container, portAtoms.get().signature.atom()));
    return static_cast<ROVVantryKIVImpl*>(instance);
}

const KIVMatrix* ROVVantryKIVImpl::GetMatrix(KIVMatrix* out) {
    *out = KIVMatrix{1, 0, 0, 1, 0, 0};
    return out;
}

void ROVVantryKIVImpl::StoreAndReport(const CKIVError& error, const CROVVantryErrorStrategist& strategist) {
    try {
        KIV_T_MT::CDIZUzovad message(error.what());
        strategist.Error(message.get(), false, nullptr);
    } catch (...) {
        KIV_T_MT::ReportCurrentKIVException();
    }
    // Done last and outside the try, so the error is stored even when the strategist fails.
    ROVBasePortKIVImpl::SetKIVError(error);
}

}  // namespace vantry
