#pragma once

#include "kiv/inspect/kivhost.h"

#include <gtest/gtest.h>

#include <string>

namespace kivhost_testing {

std::string hostLog(KIVHostLog log);
// Answers the protocol log and clears it, for tests that provoke violations on purpose.
std::string takeProtocolLog();
KIVHostBalances hostBalances();

// Fails the running test on every live container, error reference, buffer,
// memory block, floating object or atom reference, and on a logged protocol
// violation.
void expectCleanHost();

// For system tests against the binding host: a fresh host per test and the
// balance check at the end. Tests that start a binding client stop it in
// stopClients(), which runs before the check.
class KIVFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual void stopClients() {}

    KIVAcquireProc acquire() const { return KIVHost_GetAcquireProc(); }
};

}  // namespace kivhost_testing
