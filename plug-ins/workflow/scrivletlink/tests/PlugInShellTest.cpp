// ScrivletLink as the host loads it: it starts beside the workflow bridge and
// the user name it depends on, registers every listed implementation once,
// and leaves nothing behind when the host stops.
#include "harness/HostSession.h"
#include "harness/Registrations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using harness::HostSession;

constexpr std::uint32_t kImplementations[] = {0x18F01, 0x18F02, 0x18F07, 0x18F08, 0x18F09, 0x18F0A, 0x18F0B,
                                              0x18F0C, 0x18F0D, 0x18F0E, 0x18F0F, 0x18F10, 0x18F11, 0x18F12,
                                              0x18F15, 0x18F16, 0x18F17, 0x18F18, 0x18F19, 0x18F1A};

TEST(ScrivletLinkHost, StartsAndRegistersEachListedImplementationOnce) {
    HostSession session({HostSession::plugin(L"ScrivletLink.dll")});
    const auto plugin = session.Plugin("ScrivletLink.dll");
    EXPECT_EQ(plugin.state, kLintelPluginStarted) << plugin.error;
    EXPECT_EQ(plugin.id, 0x18F01u);
    EXPECT_EQ(plugin.version, "6.0.0.352");
    EXPECT_EQ(harness::registrationProblems(plugin, kImplementations, {}), "");
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
