// The host's parts of Vividoc's capture view that hold the port it draws
// into: the port holder and the drawing options, each keeping what it was
// last given, one pair per view.
#include "SettingsTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "lintel/IPortHolder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using CaptureViewPorts = vividoc_testing::SettingsTest;
constexpr ClassID kCaptureViewBoss{0x20501};

KIVContainer fakePort(std::uintptr_t n) { return reinterpret_cast<KIVContainer>(n * 16); }

void release(KIVContainer container) {
    reinterpret_cast<KIVReleaseContainerProc>(vividoc_testing::acquireFromBindingHost(
        "KIVContainerInterface", "KIVReleaseContainerProc"))(container);
}

KIVInt32 liveContainers() { return kivhost_testing::hostBalances().containers; }

TEST_F(CaptureViewPorts, EachViewHoldsItsOwnPortsUntilTheyAreTakenOut) {
    const auto holder = vividoc_testing::create<IPortHolder>(kCaptureViewBoss);
    ASSERT_TRUE(holder);
    const InterfacePtr<IDrawingOptions> options(holder.get(), UseDefaultIID());
    ASSERT_TRUE(options) << "the same view answers its drawing options";
    EXPECT_EQ(holder->GetPort(), nullptr);
    EXPECT_EQ(options->GetROVPort(), nullptr);

    const KIVContainer port = KIVHost_NewRecordingPort();
    ASSERT_NE(port, nullptr);
    holder->SetPort(port);
    options->SetROVPort(fakePort(2));
    EXPECT_EQ(holder->GetPort(), port);
    EXPECT_EQ(options->GetROVPort(), fakePort(2));

    const auto other = vividoc_testing::create<IPortHolder>(kCaptureViewBoss);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetPort(), nullptr) << "a second view starts empty";

    holder->SetPort(nullptr);
    EXPECT_EQ(holder->GetPort(), nullptr);
    options->SetROVPort(nullptr);
    release(port);
}

// A view can be kept past whatever gave it its port: the port lives while the
// view holds it, and goes once another port takes its place or the view goes.
TEST_F(CaptureViewPorts, AHeldPortLivesAsLongAsTheViewHoldsIt) {
    const KIVInt32 before = liveContainers();
    for (const bool replaced : {true, false}) {
        auto holder = vividoc_testing::create<IPortHolder>(kCaptureViewBoss);
        ASSERT_TRUE(holder);
        const KIVContainer port = KIVHost_NewRecordingPort();
        ASSERT_NE(port, nullptr);
        holder->SetPort(port);
        holder->SetPort(port);  // the same port again keeps it
        release(port);
        EXPECT_EQ(liveContainers(), before + 1) << replaced;
        EXPECT_EQ(kivhost_testing::takeProtocolLog(), "") << replaced;
        if (replaced) {
            holder->SetPort(nullptr);
        } else {
            holder = {};
        }
        EXPECT_EQ(liveContainers(), before) << replaced;
    }
}

}  // namespace
