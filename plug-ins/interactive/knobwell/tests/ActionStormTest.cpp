// Every action of the Interactive menu, the Actions popup and the Buttons
// panel's fly-out, performed on random selections, with random events chosen,
// Alt held or not and the alert answered either way: nothing crashes, and
// undoing every step gives the document back as it was.
#include "ButtonsDocumentFixture.h"
#include "EventListData.h"
#include "harness/DocumentTree.h"
#include "lintel/inspect/ServicesControl.h"
#include "support/TestDepth.h"
#include "trellis/ActionManager.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace knobwell_testing;

const int kSteps = testing_support::testDepth(400, 4000);
constexpr std::uint32_t kConvert = 0x14602;

std::vector<std::uint32_t> stormActions() {
    std::vector<std::uint32_t> actions = {kConvert, 0x1468B, 0x1468C, 0x1468D, 0x1468E, 0x1468F};
    for (std::uint32_t entry = 0x14678; entry <= 0x14687; ++entry) actions.push_back(entry);
    return actions;
}

// The user is asked before a button's other states go, unless Alt is held.
bool convertAsks() {
    const auto fields = harness::QuerySelectionSuite<IFormFieldSuite>();
    bool16 otherStatesHaveContent = kFalse;
    return fields && !fields->CanConvertToField(kButtonFieldKind) &&
           fields->CanConvertToObject(&otherStatesHaveContent) && otherStatesHaveContent;
}

TEST_F(ButtonsDocument, EveryActionOnRandomSelectionsUndoesBackToTheDocument) {
    const std::string before = harness::DescribeDocument(document.database);
    const std::int32_t stepsBefore = LintelUndoCount();
    const auto rows = widget<IListControlDataOf<knobwell::EventListRow>>(kEventList);
    const knobwell::EventListRow events[] = {{TSString(L"On Release"), 87555},
                                             {TSString(L"On Click"), 87554}};
    rows->AddAll(events, 2, kTrue);
    const std::vector<std::vector<std::uint32_t>> selections = {
        {kGo}, {kStop}, {kPlain}, {kGo, kStop}, {kGo, kPlain}, {}, {kStop, kPlain, kGo}};
    const std::vector<std::uint32_t> actions = stormActions();
    std::mt19937 random(20261214);
    const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    const auto popup = widget<IControlView>(kActionsPopup);
    int performed = 0;
    for (int step = 0; step < kSteps; ++step) {
        if (pick(3) == 0) select(selections[pick(selections.size())]);
        if (harness::Ui::IsEnabled(popup.get()))
            ui.Choose(kButtonsPanel, kEventList, static_cast<std::int32_t>(pick(3)) - 1);
        const bool alt = pick(2) == 0;
        harness::Ui::HoldAlt(alt);
        const std::uint32_t action = actions[pick(actions.size())];
        if (action == kConvert && !alt && convertAsks()) LintelQueueAlertAnswer(pick(2) == 0 ? 1 : 2, 0);
        performed += PerformEnabledAction(action, TSPoint{}, popup.get()) != kFalse ? 1 : 0;
        harness::Ui::HoldAlt(false);
        harness::Ui::RunMessages();
        ASSERT_EQ(LintelQueuedAlertAnswers(), 0) << step;
    }
    EXPECT_GT(performed, 0);
    EXPECT_GT(LintelUndoCount(), stepsBefore);
    while (LintelUndoCount() > stepsBefore) ASSERT_NE(LintelUndo(), 0);
    EXPECT_EQ(harness::DescribeDocument(document.database), before);
}

}  // namespace
