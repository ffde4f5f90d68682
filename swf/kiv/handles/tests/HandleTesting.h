#pragma once

#include "ClientTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace handle_testing {

// A started client per test, and rows the test answers in the host's place.
class StartedClientTest : public kiv_testing::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        start();
    }
    // Registers the test's procedure over the host's row; tables rebind since
    // the counter moves.
    template <typename Procedure>
    void answerRow(const char* interfaceName, const char* fullName, Procedure procedure) {
        auto registerProc =
            reinterpret_cast<KIVRegisterProcAddress>(acquire()("KIV", "", "KIVRegisterProcAddress"));
        ASSERT_NE(registerProc(interfaceName, "", fullName, reinterpret_cast<void*>(procedure)), 0);
        KIVHost_Test_BumpUnregisterCount();
    }
};

// The message of the host error an action raises.
template <typename Action>
std::string raisedText(Action action) {
    try {
        action();
    } catch (const KIV_T_MT::CKIVError& error) {
        return error.what();
    }
    return "(nothing raised)";
}

}  // namespace handle_testing
