// Stratafold as the host loads it: it starts, and registers every listed
// implementation once, with read-write only on the panel and the row views.
#include "StratafoldTables.h"
#include "harness/HostSession.h"
#include "harness/Registrations.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using harness::HostSession;
using namespace stratafold_testing;

struct StratafoldHost : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<HostSession>(
            std::vector<std::filesystem::path>{HostSession::plugin(L"Stratafold.dll")});
    }
    void TearDown() override {
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    harness::PluginInfo stratafold() const { return session->Plugin("Stratafold.dll"); }
    std::unique_ptr<HostSession> session;
};

TEST_F(StratafoldHost, StartsWithItsIdAndVersion) {
    const auto plugin = stratafold();
    EXPECT_EQ(plugin.state, kLintelPluginStarted) << plugin.error;
    EXPECT_EQ(plugin.id, kStratafoldPlugin);
    EXPECT_EQ(plugin.version, "6.0.0.352");
    EXPECT_TRUE(plugin.dependencies.empty());
}

TEST_F(StratafoldHost, RegistersEachListedImplementationOnceWithReadWriteOnlyForThePersistentOnes) {
    EXPECT_EQ(harness::registrationProblems(stratafold(), kImplementations, kPersistent), "");
}

}  // namespace
