/*
 * Gives the tests short calls for making errors and containers and for reading their state through
 * the client's bound tables. The client must be started first, since the tables are used without a
 * null test. A host error in a container call becomes a test failure, not an exception.
 */
#include "ClientTesting.h"

#include <gtest/gtest.h>

namespace kiv_testing {
namespace {

using Tables = KIV_T_MT::CoreTables;
using Rows = kivclient::KIVContainerRows;

template <Rows::Slot Slot>
kiv::ProcAt<Rows, Slot> containerProc() {
    return Tables::containers.get()->proc<Slot>();
}

// Null means success. The temporary CKIVError takes over the error's reference and releases it
// once the message is written.
void expectSuccess(KIVErr error) {
    if (error == nullptr) return;
    ADD_FAILURE() << "host error: " << KIV_T_MT::CKIVError(error).what();
}

}  // namespace

KIVErr newError(const char* message, const char* component, KIVInt32 id) {
    return Tables::errors.get()->proc<kivclient::KIVErrorRows::NewError>()(message, component, id, 0, 0);
}

KIVContainer newContainer(const char* signature, const char* primaryInterface, void* instance,
                          KIVDestroyProc destroy) {
    const KIV_T_MT::KIVStringAtom signatureAtom(signature);
    const KIV_T_MT::KIVStringAtom interfaceAtom(primaryInterface);
    // Stays null if the host fails without filling it, since a recorded failure does not end the
    // function.
    KIVContainer container = nullptr;
    expectSuccess(containerProc<Rows::NewFullContainer>()(&container, instance, signatureAtom.atom(), destroy,
                                                          interfaceAtom.atom(), 0, 0, 0));
    return container;
}

void registerInterfaceOn(KIVContainer container, const char* interfaceName) {
    const KIV_T_MT::KIVStringAtom atom(interfaceName);
    expectSuccess(containerProc<Rows::RegisterInterface>()(container, atom.atom()));
}

void releaseContainer(KIVContainer container) { containerProc<Rows::Release>()(container); }

KIVInt32 referenceCount(KIVContainer container) {
    volatile KIVInt32* count = containerProc<Rows::DebugGetRefCountAddr>()(container);
    // Without a counter address the answer is -1, which no live count can equal.
    return count ? *count : -1;
}

const char* methodTableKey(KIVContainer container) {
    // The instance record lies a fixed number of bytes past the container handle.
    return reinterpret_cast<const KIVPrimaryInstanceRecord*>(reinterpret_cast<const char*>(container) +
                                                             KIV_T_MT::ClientState::offsetToPrimaryInstance)
        ->methodTableKey;
}

}  // namespace kiv_testing
