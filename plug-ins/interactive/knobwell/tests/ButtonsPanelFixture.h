#pragma once

// The host with Knobwell loaded and its Buttons panel shown.
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace knobwell_testing {

inline constexpr std::uint32_t kButtonsPanel = 0x14614;
inline constexpr WidgetID kPanelWidget = 0x14671;
// One state list per detail level, 0 to 3.
inline constexpr std::array<WidgetID, 4> kStateLists = {0x14666, 0x14667, 0x14668, 0x14669};

struct ButtonsPanel : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Knobwell.dll")});
        ASSERT_NE(ui.ShowPanel(kButtonsPanel), nullptr);
    }
    void TearDown() override {
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    std::vector<WidgetID> shownStateLists() const {
        std::vector<WidgetID> shown;
        for (const WidgetID list : kStateLists)
            if (harness::Ui::IsVisible(ui.FindWidget(kButtonsPanel, list).get())) shown.push_back(list);
        return shown;
    }
    template <class I>
    InterfacePtr<I> widget(WidgetID id) const {
        return InterfacePtr<I>(ui.FindWidget(kButtonsPanel, id), I::kDefaultIID);
    }

    std::unique_ptr<harness::HostSession> session;
    harness::Ui ui;
};

}  // namespace knobwell_testing
