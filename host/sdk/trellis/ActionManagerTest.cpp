// The host's action and menu managers over the menus sample: menus built from
// the plug-in's menus resources for the session's feature set, action states
// from its component, and menus answered from the test's queue.
#include "trellis/ActionManager.h"

#include "MenuSampleContract.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/TSGeometry.h"
#include "trellis/IActionComponent.h"
#include "trellis/inspect/Menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace menu_sample;
using harness::Ui;
using Item = Ui::MenuItem;

struct Actions : ::testing::Test {
    void SetUp() override { start(harness::kEnglish); }
    void TearDown() override {
        Ui::HoldAlt(false);
        TrellisClearMenuAnswers();
        TrellisClearShownMenus();
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    void start(harness::Locale locale) {
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"MenuSample.dll")}, locale);
    }
    std::unique_ptr<harness::HostSession> session;
};

std::string describe(const std::vector<Item>& items) {
    std::string text;
    for (const Item& item : items) {
        if (!text.empty()) text += " | ";
        if (item.kind == Item::Separator) {
            text += "-";
            continue;
        }
        text += std::string(item.text.begin(), item.text.end());
        if (item.kind == Item::Submenu)
            text += ">";
        else
            text += "/" + std::to_string(item.state);
    }
    return text;
}

// Entries come by position; equal positions keep the resource's order; the
// separator sits where its position puts it; the component names and enables.
TEST_F(Actions, MenusFollowPositionsWithSeparatorsAndTheComponentsStates) {
    const std::int16_t toggle = Ui::ActionState(kToggle) & kActionChecked ? 3 : 1;
    EXPECT_EQ(describe(Ui::MenuItems(kSampleMenu)),
              "Toggle/" + std::to_string(toggle) + " | Renamed/1 | With Alt/0 | - | Never/0");
    EXPECT_EQ(describe(Ui::MenuItems("Main")), "Sample>");
    EXPECT_EQ(describe(Ui::MenuItems("NoSuchMenu")), "");
    EXPECT_EQ(describe(Ui::MenuItems("Main:$$$/Menu/Sam")), "");
    Ui::HoldAlt(true);
    EXPECT_EQ(describe(Ui::MenuItems(kContextMenu)), "Toggle/" + std::to_string(toggle) + " | With Alt/1");
}

TEST_F(Actions, AnotherFeatureSetTakesTheMenusItsLocaleIndexChooses) {
    start(harness::Locale{0x0100, 1});
    const auto items = Ui::MenuItems(kSampleMenu);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].action, kToggle);
}

TEST_F(Actions, AnActionRunsOnlyWhenItsComponentEnablesIt) {
    const std::int16_t before = Ui::ActionState(kToggle);
    EXPECT_TRUE(Ui::InvokeAction(kToggle));
    EXPECT_EQ(Ui::ActionState(kToggle), before ^ kActionChecked);
    EXPECT_TRUE(Ui::InvokeAction(kToggle));
    EXPECT_EQ(Ui::ActionState(kToggle), before);

    EXPECT_FALSE(Ui::InvokeAction(kNever));
    EXPECT_FALSE(Ui::InvokeAction(kAlt));
    EXPECT_EQ(Ui::ActionState(kToggle), before);
    Ui::HoldAlt(true);
    EXPECT_TRUE(IsOptionAltKeyPressed());
    EXPECT_TRUE(Ui::InvokeAction(kAlt));
    EXPECT_EQ(Ui::ActionState(kToggle), before ^ kActionChecked);
    EXPECT_TRUE(Ui::InvokeAction(kAlt));

    EXPECT_EQ(Ui::ActionText(kRename), L"Renamed");
    EXPECT_EQ(Ui::ActionState(0x123456), kActionDisabled);
    EXPECT_FALSE(Ui::InvokeAction(0x123456));
}

// A shown menu takes the queued answer; a disabled entry, an action the menu
// does not offer, a dismissal and no answer at all perform nothing.
TEST_F(Actions, AShownMenuPerformsTheQueuedAnswerWhenItIsAnEnabledEntry) {
    struct Case {
        const char* what;
        bool queued;
        std::uint32_t answer;
        std::uint32_t performed;
    };
    const Case cases[] = {
        {"enabled entry", true, kToggle, kToggle},
        {"disabled entry", true, kAlt, 0},
        {"action of another menu", true, kRename, 0},
        {"dismissed", true, 0, 0},
        {"no answer", false, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::int16_t before = Ui::ActionState(kToggle);
        if (test.queued) Ui::AnswerMenu(test.answer);
        EXPECT_EQ(ShowMenu(kContextMenu, TSPoint{}, nullptr), test.performed);
        EXPECT_EQ(TrellisPendingMenuAnswers(), 0);
        EXPECT_EQ(Ui::ActionState(kToggle), test.performed ? before ^ kActionChecked : before);
    }
    ASSERT_EQ(TrellisShownMenuCount(), 5);
    EXPECT_STREQ(TrellisShownMenuAt(4), kContextMenu);
}

// A panel's fly-out menu and a pop-up menu button's menu are the menus their
// views name, shown like any other; a pop-up button naming none opens nothing,
// and a panel not shown has no fly-out to open.
TEST_F(Actions, APanelsFlyOutAndAPopupMenuButtonOpenTheMenusTheirViewsName) {
    Ui ui;
    ASSERT_NE(ui.ShowPanel(kSamplePanel), nullptr);
    const std::int16_t before = Ui::ActionState(kToggle);
    using Shown = std::vector<std::string>;
    Ui::TakeShownMenus();

    EXPECT_EQ(Ui::OpenPanelMenu(kSamplePanel), 0u);
    EXPECT_EQ(Ui::TakeShownMenus(), Shown{kContextMenu});
    Ui::AnswerMenu(kToggle);
    EXPECT_EQ(Ui::OpenPanelMenu(kSamplePanel), kToggle);
    EXPECT_EQ(Ui::ActionState(kToggle), before ^ kActionChecked);
    EXPECT_EQ(Ui::TakeShownMenus(), Shown{kContextMenu});

    Ui::AnswerMenu(kToggle);
    ASSERT_TRUE(ui.Click(kSamplePanel, kPopupMenuButton));
    EXPECT_EQ(Ui::ActionState(kToggle), before);
    EXPECT_EQ(Ui::TakeShownMenus(), Shown{kSampleMenu});
    EXPECT_EQ(TrellisPendingMenuAnswers(), 0);

    Ui::AnswerMenu(kToggle);
    ASSERT_TRUE(ui.Click(kSamplePanel, kMenulessPopupButton));
    EXPECT_EQ(Ui::TakeShownMenus(), Shown{});
    EXPECT_EQ(TrellisPendingMenuAnswers(), 1);

    ui.HidePanel(kSamplePanel);
    EXPECT_EQ(Ui::OpenPanelMenu(kSamplePanel), 0u);
    EXPECT_EQ(Ui::TakeShownMenus(), Shown{});
    EXPECT_EQ(TrellisPendingMenuAnswers(), 1);
    EXPECT_EQ(Ui::ActionState(kToggle), before);
}

// The menu manager claims what tests claim, holds back what they hold, and
// records what it performs; clearing forgets both.
TEST_F(Actions, TheMenuManagerClaimsAndRecordsTheActionsTestsClaim) {
    TrellisClearMenuClaims();
    EXPECT_FALSE(MenuManagerClaims(0x101));
    TrellisClaimMenuAction(0x101, 0);
    TrellisClaimMenuAction(0x127, 1);
    EXPECT_TRUE(MenuManagerClaims(0x101));
    EXPECT_FALSE(MenuManagerHolds(0x101));
    EXPECT_TRUE(MenuManagerClaims(0x127));
    EXPECT_TRUE(MenuManagerHolds(0x127));
    EXPECT_FALSE(MenuManagerHolds(0x103));
    MenuManagerPerform(0x101, 1);
    MenuManagerPerform(0x127, 0);
    ASSERT_EQ(TrellisMenuPerformedCount(), 2);
    std::uint32_t action = 0;
    std::int32_t value = -1;
    ASSERT_EQ(TrellisMenuPerformedAt(1, &action, &value), 1);
    EXPECT_EQ(action, 0x127u);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(TrellisMenuPerformedAt(2, &action, &value), 0);
    EXPECT_EQ(TrellisMenuPerformedAt(-1, &action, &value), 0);
    TrellisClearMenuClaims();
    EXPECT_FALSE(MenuManagerClaims(0x101));
    EXPECT_EQ(TrellisMenuPerformedCount(), 0);
}

}  // namespace
