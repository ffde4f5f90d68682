// The host's parts of Vividoc's capture view that hold the port it draws
// into: the port holder and the drawing options, each keeping what it was
// last given, one pair per view.
#include "SettingsTesting.h"
#include "lintel/IPortHolder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using CaptureViewPorts = vividoc_testing::SettingsTest;
constexpr ClassID kCaptureViewBoss{0x20501};

KIVContainer fakePort(std::uintptr_t n) { return reinterpret_cast<KIVContainer>(n * 16); }

TEST_F(CaptureViewPorts, EachViewHoldsItsOwnPortsUntilTheyAreTakenOut) {
    const auto holder = vividoc_testing::create<IPortHolder>(kCaptureViewBoss);
    ASSERT_TRUE(holder);
    const InterfacePtr<IDrawingOptions> options(holder.get(), UseDefaultIID());
    ASSERT_TRUE(options) << "the same view answers its drawing options";
    EXPECT_EQ(holder->GetPort(), nullptr);
    EXPECT_EQ(options->GetROVPort(), nullptr);

    holder->SetPort(fakePort(1));
    options->SetROVPort(fakePort(2));
    EXPECT_EQ(holder->GetPort(), fakePort(1));
    EXPECT_EQ(options->GetROVPort(), fakePort(2));

    const auto other = vividoc_testing::create<IPortHolder>(kCaptureViewBoss);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetPort(), nullptr) << "a second view starts empty";

    holder->SetPort(nullptr);
    EXPECT_EQ(holder->GetPort(), nullptr);
}

}  // namespace
