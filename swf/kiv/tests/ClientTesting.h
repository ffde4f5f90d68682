#pragma once

#include "KIVFixture.h"
#include "kivclient/KIV_T_MT.h"

namespace kiv_testing {

// A fresh binding host per test; the client is stopped before the host's
// balances are checked.
// Suites run in one process, so each test moves the host's counter first:
// every table the client bound in an earlier test binds again.
class ClientTest : public kivhost_testing::KIVFixture {
protected:
    void SetUp() override {
        KIVFixture::SetUp();
        KIVHost_Test_BumpUnregisterCount();
    }
    void stopClients() override { KIV_T_MT::StopKIVClient(); }
    void start() { ASSERT_EQ(KIV_T_MT::StartKIVClient(acquire()), 1); }
};

// Through the client's bound tables; each answer carries one reference.
KIVErr newError(const char* message, const char* component, KIVInt32 id);
KIVContainer newContainer(const char* signature, const char* primaryInterface, void* instance = nullptr,
                          KIVDestroyProc destroy = nullptr);
void registerInterfaceOn(KIVContainer container, const char* interfaceName);
void releaseContainer(KIVContainer container);
KIVInt32 referenceCount(KIVContainer container);
const char* methodTableKey(KIVContainer container);

// A procedure the host can register under any name: answers its own tag.
template <int Tag>
int KIV_CALL taggedProc() {
    return Tag;
}

}  // namespace kiv_testing
