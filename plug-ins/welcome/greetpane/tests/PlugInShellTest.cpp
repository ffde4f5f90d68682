// Greetpane as the host loads it: it starts, registers its 22 implementations
// once each, read-write only on the persistent ones, and leaves nothing behind.
#include "harness/HostSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using harness::HostSession;

constexpr std::uint32_t kImplementations[] = {
    0x1A501, 0x1A502, 0x1A503, 0x1A504, 0x1A505, 0x1A506, 0x1A507, 0x1A508, 0x1A509, 0x1A50A, 0x1A50B,
    0x1A50C, 0x1A50D, 0x1A50E, 0x1A50F, 0x1A510, 0x1A511, 0x1A512, 0x1A513, 0x1A516, 0x1A517, 0x1A518};
constexpr std::uint32_t kPersistent[] = {0x1A504, 0x1A50D, 0x1A50E, 0x1A50F, 0x1A510, 0x1A511, 0x1A512, 0x1A513};

struct GreetpaneHost : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<HostSession>(std::vector<std::filesystem::path>{HostSession::plugin(L"Greetpane.dll")});
    }
    void TearDown() override {
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    harness::PluginInfo greetpane() const { return session->Plugin("Greetpane.dll"); }
    std::unique_ptr<HostSession> session;
};

TEST_F(GreetpaneHost, StartsWithItsIdAndVersion) {
    const auto plugin = greetpane();
    EXPECT_EQ(plugin.state, kLintelPluginStarted) << plugin.error;
    EXPECT_EQ(plugin.id, 0x1A500u);
    EXPECT_EQ(plugin.version, "6.0.0.352");
    EXPECT_TRUE(plugin.dependencies.empty());
}

TEST_F(GreetpaneHost, RegistersEachImplementationOnceWithReadWriteForThePersistentOnes) {
    const auto registrations = greetpane().registrations;
    ASSERT_EQ(registrations.size(), std::size(kImplementations));
    std::map<std::uint32_t, int> seen;
    for (const LintelRegistration& registration : registrations) {
        SCOPED_TRACE(registration.implementation);
        ++seen[registration.implementation];
        const bool persistent = std::ranges::find(kPersistent, registration.implementation) != std::end(kPersistent);
        EXPECT_EQ(registration.readWrite != 0, persistent);
        EXPECT_EQ(registration.reserved1, 0u);
        EXPECT_EQ(registration.reserved2, 0u);
    }
    for (const std::uint32_t id : kImplementations) EXPECT_EQ(seen[id], 1) << std::hex << id;
}

TEST_F(GreetpaneHost, SurvivesARestart) {
    EXPECT_EQ(session->Restart(), "");
    EXPECT_EQ(greetpane().state, kLintelPluginStarted) << greetpane().error;
}

}  // namespace
