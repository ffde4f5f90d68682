// The menu actions as the host's menus drive them: which are enabled for the
// front document and selection in each product, which bridge operation each
// performs, the question asked before an operation that cannot be undone,
// and the mouse point the selection's suite is given.
#include "ActionDriving.h"

#include "lintel/IAssignmentStories.h"
#include "lintel/ILinksPanel.h"
#include "lintel/ISession.h"
#include "lintel/inspect/ViewWindows.h"
#include "lintel/inspect/WorkflowRecords.h"
#include "support/HostTool.h"
#include "support/Python.h"

#include <map>

namespace {

using namespace scrivlet_testing;

// The actions the update left enabled, with 0x18F0A's name.
std::string enabledActions(const std::vector<ActionState>& states) {
    std::string listed;
    for (const auto& entry : states) {
        if (!(entry.state & kActionEnabled)) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%s0x%X", listed.empty() ? "" : " ", static_cast<unsigned>(entry.action));
        listed += text;
    }
    return listed;
}

std::string nameOf(const std::vector<ActionState>& states, std::uint32_t action) {
    for (const auto& entry : states)
        if (entry.action == action) return entry.name;
    return "(not listed)";
}

class MenuActions : public ActionFixture {};

// What each selection enables: story 300 is available, 301 checked out here.
// Check In All and its assignment twin are on while a managed story may be
// edited; Update Content follows the links-panel suite the list asked first.
TEST_F(MenuActions, TheUpdateTableFollowsTheSelectedStory) {
    struct Case {
        std::uint32_t selected;
        const char* enabled;
    } const cases[] = {
        {100, "0x18F05 0x18F08 0x18F0C 0x18F10 0x18F12"},
        {101, "0x18F06 0x18F07 0x18F08 0x18F0A 0x18F0C 0x18F10 0x18F12"},
        {102, "0x18F0C 0x18F10"},  // a story the workflow does not manage
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(select({c.selected}));
        EXPECT_EQ(enabledActions(update(kAllActions)), c.enabled) << "frame " << c.selected;
    }
}

TEST_F(MenuActions, ThePageLayoutHostNamesSaveContentAfterItself) {
    EXPECT_EQ(nameOf(update(kAllActions), 0x18F0A), "Save Story in Brivane");
}

TEST_F(MenuActions, WithoutADocumentEveryActionButTheHostsIsOff) {
    const auto states = update(kAllActions, kMenuBarPoint, kActionEnabled, false);
    EXPECT_EQ(enabledActions(states), "0x18F09");
    EXPECT_EQ(nameOf(states, 0x18F0A), "");
}

TEST_F(MenuActions, UpdateContentAsksTheSuiteTheListPreparedFirst) {
    ASSERT_TRUE(act(300, harness::WorkflowAct::TouchStoryFile));
    EXPECT_TRUE(enabled(0x18F0B)) << "the selection's story is out of date";
    // With a links-panel action before it, the links panel's suite answers, and it names no story.
    const auto states = update({0x18F02, 0x18F0B});
    EXPECT_EQ(enabledActions(states), "");
    ASSERT_TRUE(select({}));
    EXPECT_FALSE(enabled(0x18F0B)) << "no selection, no suite";
}

TEST_F(MenuActions, AMenuBarChoiceHandsTheSuiteTheInvalidPoint) {
    control_->ResetViewPoints();
    perform(0x18F05);
    EXPECT_EQ(control_->GetViewPointCount(), 1);
    EXPECT_EQ(control_->GetLastViewPoint(), kInvalidPoint);
    EXPECT_EQ(control_->GetLastView(), view_.get());
    EXPECT_EQ(lockState(300), kLockEditing) << "checked out";
    control_->ResetViewPoints();
    update(kAllActions);
    EXPECT_EQ(control_->GetViewPointCount(), 0) << "an update without a point tells the suite nothing";
}

TEST_F(MenuActions, AMousePointReachesTheSuiteInTheViewsCoordinates) {
    control_->ResetViewPoints();
    update({0x18F05, 0x18F06}, {150, 80});
    EXPECT_EQ(control_->GetViewPointCount(), 2) << "told before each selection action";
    const TSPoint first = control_->GetLastViewPoint();
    // The layout view's window lies at a known place on the screen; the view
    // then takes the window's point into its own coordinates.
    TSPoint expected{150.0 - kLayoutViewScreenOrigin.x, 80.0 - kLayoutViewScreenOrigin.y};
    const InterfacePtr<IViewCoordinates> coordinates(view_, kViewCoordinatesIID);
    ASSERT_TRUE(coordinates);
    coordinates->WindowToView(&expected);
    EXPECT_EQ(first, expected);
    perform(0x18F05, {160, 85});
    ASSERT_EQ(control_->GetViewPointCount(), 3);
    const TSPoint second = control_->GetLastViewPoint();
    EXPECT_EQ(second.x - first.x, 10);
    EXPECT_EQ(second.y - first.y, 5);
    // Far out of any window, the point still converts without overflow.
    perform(0x18F06, {-2.0e12, 3.0e12});
    EXPECT_EQ(control_->GetViewPointCount(), 4);
}

// Check In All from the Edit menu with nothing selected: the links-panel
// suite of the action's own class checks in every story edited here.
TEST_F(MenuActions, CheckInAllFallsBackToTheLinksPanelSuite) {
    ASSERT_TRUE(select({}));
    session_->QueueAlertAnswer(3);  // Cancel
    perform(0x18F0C);
    EXPECT_EQ(lockState(301), kLockEditing) << "cancelled: nothing changed";
    const auto alerts = harness::Recorder::Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, kLintelWarningAlertWithDontShowAgain);
    EXPECT_EQ(alerts[0].alertID, 0x18F01u);
    EXPECT_EQ(alerts[0].buttons[0], "OK");
    EXPECT_EQ(alerts[0].buttons[2], "Cancel");
    session_->QueueAlertAnswer(1);
    perform(0x18F0C);
    EXPECT_EQ(lockState(301), kLockAvailable);
    EXPECT_EQ(storyFile(301), "Here\n");
    EXPECT_EQ(lockState(302), kLockInUse) << "another user's story is left alone";
}

// The story file a check-in writes, read back by python against the story's text.
TEST_F(MenuActions, CheckInWritesTheStorysTextToItsFile) {
    ASSERT_TRUE(select({101}));
    const std::wstring path = harness::StoryFilePath(built_.database, uid(301));
    ASSERT_TRUE(workflow_files::writeFile(path, "stale text"));
    session_->QueueAlertAnswer(1);
    perform(0x18F07);
    EXPECT_EQ(lockState(301), kLockAvailable);
    const auto read = testing_support::runPython(
        "import sys\nprint(repr(open(sys.argv[1], encoding='utf-8', newline='').read()))\n",
        {testing_support::hostPath(std::filesystem::path(path))});
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(read.output, "'Here\\n'\n") << "the story's text, a paragraph a line";
}

TEST_F(MenuActions, SaveContentAndCancelCheckOutWorkOnTheSelection) {
    ASSERT_TRUE(select({101}));
    const std::wstring path = harness::StoryFilePath(built_.database, uid(301));
    ASSERT_TRUE(workflow_files::writeFile(path, "older"));
    perform(0x18F0A);
    EXPECT_EQ(storyFile(301), "Here\n");
    EXPECT_EQ(lockState(301), kLockEditing) << "a saved version keeps the lock";
    perform(0x18F06);
    EXPECT_EQ(lockState(301), kLockAvailable);
    EXPECT_TRUE(alertsSince().empty()) << "neither asks first";
}

// Submit from the assignment panel asks before it switches the suite to the
// assignment client: cancelled, the suite still serves the links panel.
TEST_F(MenuActions, AssignmentSubmitAsksFirstAndCancelLeavesTheClient) {
    // The links panel's selected row: the link of story 301, checked out here.
    const InterfacePtr<ILinksPanelUtils> panels(
        static_cast<ILinksPanelUtils*>(UtilsBoss::QueryUtils(ILinksPanelUtils::kDefaultIID)));
    ASSERT_TRUE(panels);
    const InterfacePtr<ITSUnknown> data(panels->QueryPanelData({built_.database, built_.database->GetRootUID()}));
    const InterfacePtr<ILinksPanelList> rows(data, UseDefaultIID());
    ASSERT_TRUE(rows);
    ASSERT_TRUE(rows->SetCurrentRow(rows->FindRow(uid(301))));
    const InterfacePtr<IScrivletBridgeSelectionSuite> suite(component_, UseDefaultIID());
    ASSERT_TRUE(suite);
    session_->QueueAlertAnswer(3);
    TestContext context(built_.database, view_.get());
    component_->PerformAction(&context, 0x18F0F, kMenuBarPoint, nullptr);
    EXPECT_EQ(alertsSince().size(), 1u) << "asked";
    EXPECT_EQ(lockState(301), kLockEditing);
    EXPECT_TRUE(suite->CanSubmit()) << "still the links panel's client, which names story 301";
    session_->QueueAlertAnswer(1);
    component_->PerformAction(&context, 0x18F0F, kMenuBarPoint, nullptr);
    EXPECT_FALSE(suite->CanSubmit()) << "now the assignment panel's client";
    EXPECT_EQ(lockState(301), kLockEditing) << "the assignment panel is closed: nothing to submit";
    suite->SetClient(kLinksPanelClient);
    EXPECT_TRUE(suite->Submit());
    EXPECT_EQ(lockState(301), kLockAvailable);
}

TEST_F(MenuActions, CheckInAllFromTheAssignmentPanelTellsThePanel) {
    const InterfacePtr<IAssignmentPanelRecord> panel(GetExecutionContextSession(),
                                                     IAssignmentPanelRecord::kDefaultIID);
    ASSERT_TRUE(panel);
    session_->QueueAlertAnswer(1);
    perform(0x18F10);
    EXPECT_EQ(panel->CountTold(kAssignmentPanelStoriesChanged), 1);
    EXPECT_EQ(lockState(301), kLockAvailable) << "the suite's client is the links panel: every story";
}

// The prompt when the user starts to edit a managed story: Yes checks it out.
class CheckOutOffer : public ActionFixture {
protected:
    bool offer(std::uint32_t item) {
        const InterfacePtr<IScrivletBridgeUIUtils> prompt(
            static_cast<IScrivletBridgeUIUtils*>(UtilsBoss::QueryUtils(kScrivletBridgeUIUtilsIID)));
        return prompt && prompt->OfferCheckOut({built_.database, uid(item)});
    }
    // The companion product says why for any story it cannot check out; the
    // page-layout host only for a story with a link.
    void expectOffers(bool toldAboutUnlinked) {
        session_->QueueAlertAnswer(2);  // No
        EXPECT_FALSE(offer(100));
        EXPECT_EQ(lockState(300), kLockAvailable);
        session_->QueueAlertAnswer(1);  // Yes
        EXPECT_TRUE(offer(100));
        EXPECT_EQ(lockState(300), kLockEditing);
        const auto alerts = harness::Recorder::Alerts();
        ASSERT_EQ(alerts.size(), 2u);
        EXPECT_EQ(alerts[1].buttons, (std::array<std::string, 3>{"Yes", "No", ""}));
        EXPECT_EQ(alerts[1].defaultButton, 1);
        // Another user holds story 302: the user hears why there is no check-out.
        EXPECT_FALSE(offer(302));
        const auto refused = harness::Recorder::Alerts();
        ASSERT_EQ(refused.size(), 3u);
        EXPECT_EQ(refused[2].buttons, (std::array<std::string, 3>{"OK", "", ""}));
        EXPECT_FALSE(offer(307)) << "a story the workflow does not manage";
        EXPECT_EQ(harness::Recorder::Alerts().size(), toldAboutUnlinked ? 4u : 3u);
        EXPECT_FALSE(offer(103)) << "a graphic frame shows no story";
        EXPECT_EQ(harness::Recorder::Alerts().size(), toldAboutUnlinked ? 4u : 3u) << "no story, no question";
    }
};

TEST_F(CheckOutOffer, YesAndNoInThePageLayoutHost) { expectOffers(false); }

// The companion editorial product: its own action set and names.
class CompanionMenuActions : public ActionFixture {
protected:
    harness::Locale locale() const override { return {0x02FE, 1}; }
};

TEST_F(CompanionMenuActions, SaveContentIsNamedSaveStory) {
    const auto states = update(kAllActions);
    EXPECT_EQ(nameOf(states, 0x18F0A), "Save Story");
    EXPECT_EQ(enabledActions(states), "0x18F05 0x18F08 0x18F0C 0x18F10 0x18F12");
}

TEST_F(CompanionMenuActions, TheDocumentTheWorkflowChangesOffersNothingUnlessItsLayoutIsOpen) {
    const InterfacePtr<IDocumentWorkflowFlag> flag(
        static_cast<IDocumentWorkflowFlag*>(built_.database->Instantiate(built_.database->GetRootUID(),
                                                                         kDocumentWorkflowFlagIID)));
    ASSERT_TRUE(flag);
    flag->Set(kTrue);
    // This document stands for no managed story of its own, so it stays open to the actions.
    EXPECT_EQ(enabledActions(update(kAllActions)), "0x18F05 0x18F08 0x18F0C 0x18F10 0x18F12");
    flag->Set(kFalse);
}

class CompanionCheckOutOffer : public CheckOutOffer {
protected:
    harness::Locale locale() const override { return {0x02FE, 1}; }
};

TEST_F(CompanionCheckOutOffer, YesAndNoInTheCompanionProduct) { expectOffers(true); }

TEST_F(CompanionCheckOutOffer, NoOfferWhileTheWorkflowChangesTheDocument) {
    const InterfacePtr<IDocumentWorkflowFlag> flag(
        static_cast<IDocumentWorkflowFlag*>(built_.database->Instantiate(built_.database->GetRootUID(),
                                                                         kDocumentWorkflowFlagIID)));
    ASSERT_TRUE(flag);
    flag->Set(kTrue);
    EXPECT_FALSE(offer(100));
    EXPECT_TRUE(harness::Recorder::Alerts().empty());
    flag->Set(kFalse);
}

// A document without managed stories: Check In All has nothing to do and is
// off, whatever state the host gave it.
constexpr const char* kUnmanaged = R"({"hostdoc": 1, "name": "Plain.bvnd",
  "pages": [{"uid": 10, "items": [{"uid": 100, "frame": [0, 0, 200, 100], "story": 300}]}],
  "stories": [{"uid": 300, "paragraphs": ["Plain"]}]})";

class UnmanagedMenuActions : public ActionFixture {
protected:
    const char* description() const override { return kUnmanaged; }
};

TEST_F(UnmanagedMenuActions, CheckInAllIsOffWithNothingToCheckIn) {
    const auto states = update({0x18F0C, 0x18F10}, kMenuBarPoint, kActionEnabled);
    EXPECT_EQ(enabledActions(states), "");
}

}  // namespace
