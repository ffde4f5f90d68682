#pragma once

#include "VividocSession.h"
#include "kivclient/KIV_NT_NMT.h"

namespace vividoc_testing {

// The host with Vividoc started, and beside the plug-in's binding client this
// program's own, for the ports and capture ports a test makes itself.
class HostWithClientTest : public VividocHostTest {
protected:
    void SetUp() override {
        VividocHostTest::SetUp();
        ASSERT_EQ(KIV_NT_NMT::StartKIVClient(acquire()), 1);
        startHost();
        ASSERT_EQ(vividoc().state, kLintelPluginStarted) << vividoc().error;
    }
    // Stops the host, then the program's client: what a derived test still
    // holds of either goes first.
    void stopClients() override {
        VividocHostTest::stopClients();
        KIV_NT_NMT::StopKIVClient();
    }
};

}  // namespace vividoc_testing
