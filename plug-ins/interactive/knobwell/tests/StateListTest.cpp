// The Buttons panel's state list and its buttons, driven beside a document.
#include "StateListFixture.h"
#include "StateListSearch.h"
#include "lintel/inspect/ServicesControl.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

TEST_F(StateList, NothingThatCanBeAButtonShowsNoRows) {
    EXPECT_EQ(rowCount(), 0);
    select({kGo, kStop});  // several items: neither a button nor convertible
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(selectedRows().empty());
}

TEST_F(StateList, APlainItemShowsThreeRowsWithBlankEyesAndTheNormalRowConverts) {
    select({kPlain});
    ASSERT_EQ(rowCount(), 3);
    EXPECT_TRUE(selectedRows().empty());
    for (std::int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(eyeIcon(row), 1515u) << row;
        // Only the required state's eye takes a click, which converts.
        EXPECT_EQ(harness::Ui::IsEnabled(eye(row).get()), row == 0) << row;
    }
    const auto list = widget<IListControlData>(shownList());
    ASSERT_TRUE(list);
    EXPECT_EQ(std::wstring(list->GetRowText(0).GrabTString()), L"[Normal]");
    EXPECT_EQ(std::wstring(list->GetRowText(1).GrabTString()), L"[Rollover]");
    EXPECT_EQ(std::wstring(list->GetRowText(2).GrabTString()), L"[Click]");

    ASSERT_TRUE(ui.ClickRow(kButtonsPanel, shownList(), 0));
    harness::Ui::RunMessages();
    const auto fields = harness::QuerySelectionSuite<IFormFieldSuite>();
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->IsFieldSelected());
    EXPECT_EQ(lastStepName(), "Convert to Button");
    EXPECT_EQ(rowCount(), 3);  // the same rows, now the button's
    EXPECT_EQ(selectedRows(), std::vector<std::int32_t>{0});
}

TEST_F(StateList, AButtonsEyesFollowTheRulesAndItsActiveStateIsSelected) {
    select({kGo});
    ASSERT_EQ(rowCount(), 3);
    EXPECT_EQ(selectedRows(), std::vector<std::int32_t>{0});
    // Normal is required: its eye is fixed and shown. Rollover is off, click missing.
    EXPECT_FALSE(harness::Ui::IsEnabled(eye(0).get()));
    EXPECT_EQ(eyeIcon(0), 1513u);
    EXPECT_TRUE(harness::Ui::IsEnabled(eye(1).get()));
    EXPECT_EQ(eyeIcon(1), 1515u);
    EXPECT_EQ(eyeIcon(2), 1515u);
}

TEST_F(StateList, ClickingAMissingStatesRowAddsItAndMakesItCurrent) {
    select({kStop});
    ASSERT_EQ(rowCount(), 3);
    EXPECT_FALSE(states()->HasState(1));
    ASSERT_TRUE(ui.ClickRow(kButtonsPanel, shownList(), 1));
    harness::Ui::RunMessages();
    EXPECT_TRUE(states()->HasState(1));
    EXPECT_EQ(states()->GetActiveState(), 1);
    EXPECT_EQ(selectedRows(), std::vector<std::int32_t>{1});
    // An existing state's row only makes it current.
    const std::int32_t steps = LintelUndoCount();
    ASSERT_TRUE(ui.ClickRow(kButtonsPanel, shownList(), 0));
    harness::Ui::RunMessages();
    EXPECT_EQ(states()->GetActiveState(), 0);
    EXPECT_EQ(states()->HasState(1), kTrue);
    EXPECT_GE(LintelUndoCount(), steps);
}

// The list chooses several rows for Delete State; a control-click on the only
// chosen row takes it off and leaves the button as it was.
TEST_F(StateList, AControlClickOnTheOnlyChosenRowLeavesNoneChosenAndTheActiveState) {
    select({kStop});
    ASSERT_EQ(states()->AddState(1), kSuccess);
    select({kStop});
    ASSERT_EQ(selectedRows(), std::vector<std::int32_t>{0});
    const std::int32_t steps = LintelUndoCount();
    ASSERT_TRUE(ui.ClickRow(kButtonsPanel, shownList(), 0, kControlModifier));
    harness::Ui::RunMessages();
    EXPECT_EQ(selectedRows(), std::vector<std::int32_t>{});
    EXPECT_EQ(states()->GetActiveState(), 0);
    EXPECT_EQ(LintelUndoCount(), steps);
    EXPECT_FALSE(enabled(kDeleteState));
    // A plain click chooses a row again and makes its state current.
    ASSERT_TRUE(ui.ClickRow(kButtonsPanel, shownList(), 1));
    harness::Ui::RunMessages();
    EXPECT_EQ(selectedRows(), std::vector<std::int32_t>{1});
    EXPECT_EQ(states()->GetActiveState(), 1);
}

TEST(StateListSearch, TheBracketsArePartOfTheNames) {
    const std::vector<std::wstring> names = {L"[Normal]", L"[Rollover]", L"[Click]", L"Extra"};
    struct Case {
        const wchar_t* typed;
        std::int32_t row;
    };
    const Case cases[] = {
        {L"[R", 1},      // first pass, the bracket included
        {L"[r", 1},      // case aside
        {L"Roll", 1},    // only inside the name: second pass
        {L"[", 0},       // the bracket alone: the first row
        {L"Ext", 3},     // an unbracketed name from its start
        {L"xyz", -1},
        {L"]", 0},       // inside the first name
        {L"[Normal]x", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(knobwell::SearchStateNames(names, c.typed), c.row) << c.typed;
    EXPECT_EQ(knobwell::SearchStateNames(names, std::wstring(1000, L'\x4E2D')), -1);
    EXPECT_EQ(knobwell::SearchStateNames({}, L"[N"), -1);
}

TEST_F(StateList, ConvertToObjectAsksOnlyWhenOtherStatesHoldContent) {
    select({kStop});  // the normal state alone
    const std::int32_t alerts = LintelAlertCount();
    ASSERT_TRUE(ui.Click(kButtonsPanel, kConvertToObject));
    harness::Ui::RunMessages();
    EXPECT_EQ(LintelAlertCount(), alerts);
    EXPECT_FALSE(harness::QuerySelectionSuite<IFormFieldSuite>()->IsFieldSelected());

    select({kGo});  // a rollover state besides: Cancel keeps the button
    const std::int32_t steps = LintelUndoCount();
    LintelQueueAlertAnswer(2, 0);
    ASSERT_TRUE(ui.Click(kButtonsPanel, kConvertToObject));
    harness::Ui::RunMessages();
    EXPECT_EQ(LintelAlertCount(), alerts + 1);
    EXPECT_EQ(LintelUndoCount(), steps);
    EXPECT_TRUE(harness::QuerySelectionSuite<IFormFieldSuite>()->IsFieldSelected());
    LintelQueueAlertAnswer(1, 0);
    ASSERT_TRUE(ui.Click(kButtonsPanel, kConvertToObject));
    harness::Ui::RunMessages();
    EXPECT_FALSE(harness::QuerySelectionSuite<IFormFieldSuite>()->IsFieldSelected());

    ASSERT_NE(LintelUndo(), 0);  // Go a button again
    ASSERT_NE(LintelUndo(), 0);  // and Stop
    select({kStop});             // a rollover state just added exists without content: nothing to lose
    ASSERT_TRUE(states());
    ASSERT_EQ(states()->AddState(1), kSuccess);
    ASSERT_TRUE(states()->HasState(1));
    ASSERT_TRUE(ui.Click(kButtonsPanel, kConvertToObject));
    harness::Ui::RunMessages();
    EXPECT_EQ(LintelAlertCount(), alerts + 2);
    EXPECT_FALSE(harness::QuerySelectionSuite<IFormFieldSuite>()->IsFieldSelected());
    EXPECT_EQ(LintelQueuedAlertAnswers(), 0);
}

TEST_F(StateList, ConvertToButtonMakesTheItemAButton) {
    select({kPlain});
    ASSERT_TRUE(ui.Click(kButtonsPanel, kConvertToButton));
    harness::Ui::RunMessages();
    EXPECT_TRUE(harness::QuerySelectionSuite<IFormFieldSuite>()->IsFieldSelected());
    EXPECT_EQ(rowCount(), 3);
}

// Deleting a state with content asks first; one without content goes at once.
TEST_F(StateList, DeleteStateIsOfferedForAChosenOptionalStateAndDeletesIt) {
    select({kGo});
    EXPECT_FALSE(enabled(kDeleteState));  // the normal state is chosen
    ASSERT_TRUE(ui.ClickRow(kButtonsPanel, shownList(), 1));
    harness::Ui::RunMessages();
    EXPECT_TRUE(enabled(kDeleteState));
    const std::int32_t alerts = LintelAlertCount();
    LintelQueueAlertAnswer(2, 0);  // the rollover's appearance would go: Cancel keeps it
    ASSERT_TRUE(ui.Click(kButtonsPanel, kDeleteState));
    harness::Ui::RunMessages();
    EXPECT_EQ(LintelAlertCount(), alerts + 1);
    EXPECT_TRUE(states()->HasState(1));
    LintelQueueAlertAnswer(1, 0);
    ASSERT_TRUE(ui.Click(kButtonsPanel, kDeleteState));
    harness::Ui::RunMessages();
    EXPECT_EQ(LintelAlertCount(), alerts + 2);
    EXPECT_FALSE(states()->HasState(1));
    EXPECT_EQ(lastStepName(), "Delete States");

    select({kStop});
    ASSERT_EQ(states()->AddState(2), kSuccess);  // exists without content
    ASSERT_TRUE(ui.ClickRow(kButtonsPanel, shownList(), 2));
    harness::Ui::RunMessages();
    ASSERT_TRUE(ui.Click(kButtonsPanel, kDeleteState));
    harness::Ui::RunMessages();
    EXPECT_EQ(LintelAlertCount(), alerts + 2);
    EXPECT_FALSE(states()->HasState(2));
    EXPECT_EQ(LintelQueuedAlertAnswers(), 0);
}

}  // namespace
