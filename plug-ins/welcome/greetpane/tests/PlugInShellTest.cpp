// Greetpane as the host loads it: it starts, registers its 22 implementations
// once each, read-write only on the persistent ones, and leaves nothing behind.
#include "harness/HostSession.h"
#include "harness/Registrations.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using harness::HostSession;

// The numbers are not one unbroken run: 0x1A514 and 0x1A515 are not in it. An implementation added
// to or taken from the plug-in has to be changed here as well.
constexpr std::uint32_t kImplementations[] = {
    0x1A501, 0x1A502, 0x1A503, 0x1A504, 0x1A505, 0x1A506, 0x1A507, 0x1A508, 0x1A509, 0x1A50A, 0x1A50B,
    0x1A50C, 0x1A50D, 0x1A50E, 0x1A50F, 0x1A510, 0x1A511, 0x1A512, 0x1A513, 0x1A516, 0x1A517, 0x1A518};
// Each of these also stands in the list above; this one only says which of them must have
// read-write.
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
    // Asks the session afresh on every call, so after a restart it gives the new state and not a
    // copy from before.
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
    // The helper returns its findings as text, so a failure prints what is wrong; an empty string
    // means both lists match.
    EXPECT_EQ(harness::registrationProblems(greetpane(), kImplementations, kPersistent), "");
}

TEST_F(GreetpaneHost, SurvivesARestart) {
    EXPECT_EQ(session->Restart(), "");
    EXPECT_EQ(greetpane().state, kLintelPluginStarted) << greetpane().error;
}

}  // namespace
