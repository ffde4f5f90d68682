/*
 * Starts a fresh host session for each test and shows the Buttons panel in it, so test bodies find
 * a live panel and reach its widgets by ID through the shared ui. A derived fixture with its own
 * set-up calls this SetUp before it and this TearDown after its own clean-up, because a document
 * can only be open while the session runs.
 */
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
        std::vector<std::filesystem::path> plugIns{harness::HostSession::plugin(L"Knobwell.dll")};
        // Asked during SetUp, not in a constructor, so the override of a derived fixture is the
        // one that answers.
        for (const wchar_t* more : morePlugIns()) plugIns.push_back(harness::HostSession::plugin(more));
        session = std::make_unique<harness::HostSession>(plugIns);
        ASSERT_NE(ui.ShowPanel(kButtonsPanel), nullptr);
    }
    void TearDown() override {
        // gtest also runs TearDown after a failed SetUp, when session may still be null.
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    // The plug-ins the host loads besides Knobwell.
    virtual std::vector<const wchar_t*> morePlugIns() const { return {}; }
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
