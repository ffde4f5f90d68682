#pragma once

#include "KIVFixture.h"
#include "kivclient/KIV_NT_NMT.h"
#include "lintel/inspect/KIVSeamControl.h"

#include <gtest/gtest.h>

namespace vividoc_testing {

// Through the client's bound tables; each answer carries one reference.
inline KIVErr newError(const char* message, const char* component, KIVInt32 id) {
    return KIV_NT_NMT::CoreTables::errors.get()->proc<kivclient::KIVErrorRows::NewError>()(message, component,
                                                                                           id, 0, 0);
}
inline KIVContainer newContainer(const char* signature, const char* primaryInterface) {
    const KIV_NT_NMT::KIVStringAtom signatureAtom(signature);
    const KIV_NT_NMT::KIVStringAtom interfaceAtom(primaryInterface);
    KIVContainer container = nullptr;
    KIVErr error =
        KIV_NT_NMT::CoreTables::containers.get()->proc<kivclient::KIVContainerRows::NewFullContainer>()(
            &container, nullptr, signatureAtom.atom(), nullptr, interfaceAtom.atom(), 0, 0, 0);
    EXPECT_EQ(error, nullptr);
    return container;
}
inline void releaseContainer(KIVContainer container) {
    KIV_NT_NMT::CoreTables::containers.proc<kivclient::KIVContainerRows::Release>()(container);
}
inline KIVInt32 referenceCount(KIVContainer container) {
    volatile KIVInt32* count =
        KIV_NT_NMT::CoreTables::containers.proc<kivclient::KIVContainerRows::DebugGetRefCountAddr>()(
            container);
    return count ? *count : -1;
}

// The plug-in's build of the binding client, as this test program carries it,
// against a fresh binding host per test. Suites share a process, so each test
// moves the host's counter first and every table binds anew.
class PlugInClientTest : public kivhost_testing::KIVFixture {
protected:
    void SetUp() override {
        KIVFixture::SetUp();
        KIVHost_Test_BumpUnregisterCount();
        LintelClearKIVErrors();
    }
    void stopClients() override { KIV_NT_NMT::StopKIVClient(); }
    void start() { ASSERT_EQ(KIV_NT_NMT::StartKIVClient(acquire()), 1); }
};

}  // namespace vividoc_testing
