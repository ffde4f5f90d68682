// A storm over the state list: random selections, row clicks, eye clicks and
// drags, converts answered at random, and undo. The rows always show what
// the model holds.
#include "StateListFixture.h"
#include "lintel/inspect/CommandsControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "support/TestDepth.h"
#include "trellis/DragDropControl.h"
#include "trellis/IControlData.h"
#include "trellis/IDragDropController.h"
#include "trellis/IDragDropSource.h"
#include "trellis/IDragDropTarget.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace knobwell_testing;

const int kRounds = testing_support::testDepth(60, 600);

struct StateStorm : StateList {
    void TearDown() override {
        if (IDragDropController* drags = GetDragDropController()) drags->ClearDragContent();
        StateList::TearDown();
    }
    // What the rows should show, from the suites; empty when they agree. A
    // control-click that took the only chosen row off leaves no row chosen
    // until the rows are shown again: `unchosen` says the list may be empty.
    std::string mismatch(bool unchosen = false) const {
        const auto fields = harness::QuerySelectionSuite<IFormFieldSuite>();
        const auto suite = states();
        const bool button = fields && suite && suite->HasStates();
        const bool convertible = fields && fields->CanConvertToField(kButtonFieldKind);
        if (!button && !convertible) return rowCount() == 0 ? "" : "rows without a button";
        if (rowCount() != 3) return "not three rows";
        if (button && selectedRows() != std::vector<std::int32_t>{suite->GetActiveState()} &&
            !(unchosen && selectedRows().empty()))
            return "selection is not the active state";
        for (std::int32_t state = 0; state < 3; ++state) {
            bool16 enabled = kFalse;
            const bool editable = suite && suite->CanEditStates();
            const bool on = editable && (state == 0 || (suite->HasState(state) &&
                                                        suite->GetStateEnabled(state, &enabled) && enabled));
            if (eyeIcon(state) != (on ? 1513u : 1515u))
                return "eye of state " + std::to_string(state) + " shows " + std::to_string(eyeIcon(state));
        }
        return "";
    }
};

TEST_F(StateStorm, TheRowsAlwaysMatchTheModel) {
    const std::vector<std::vector<std::uint32_t>> selections = {{kGo}, {kStop}, {kPlain}, {kGo, kStop}, {}};
    std::mt19937 random(20261215);
    const auto pick = [&](std::size_t count) { return static_cast<std::int32_t>(random() % count); };
    const std::int32_t stepsBefore = LintelUndoCount();
    // Set while the list is left with no row chosen, and the document's undo
    // count then: any change to the document shows the rows again.
    bool unchosen = false;
    std::int32_t stepsWhenUnchosen = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (pick(3) == 0) select(selections[pick(selections.size())]);
        const std::int32_t row = pick(3);
        const std::int32_t action = pick(6);
        switch (action) {
        case 0:
            ui.ClickRow(kButtonsPanel, shownList(), row);
            break;
        case 1:
            if (rowCount() == 3) {
                const InterfacePtr<ITriStateControlData> state(eye(row), ITriStateControlData::kDefaultIID);
                if (state && harness::Ui::IsEnabled(eye(row).get()))
                    state->SetState(state->IsSelected() ? ITriStateControlData::kDeselected
                                                        : ITriStateControlData::kSelected);
            }
            break;
        case 2:
            if (rowCount() == 3) {
                IDragDropController* drags = GetDragDropController();
                const InterfacePtr<IDragDropSource> source(eye(row), IDragDropSource::kDefaultIID);
                drags->ClearDragContent();
                if (source && source->AddDragContent(drags))
                    for (int enter = pick(4); enter >= 0; --enter) {
                        const InterfacePtr<IDragDropTarget> target(eye(pick(3)), IDragDropTarget::kDefaultIID);
                        target->DoDragEnter(drags);
                    }
                drags->ClearDragContent();
            }
            break;
        case 3: {
            const WidgetID button = pick(2) ? kConvertToObject : kConvertToButton;
            const auto fields = harness::QuerySelectionSuite<IFormFieldSuite>();
            bool16 otherContent = kFalse;
            const bool asks = button == kConvertToObject && visible(button) && enabled(button) && fields &&
                              fields->CanConvertToObject(&otherContent) && otherContent;
            if (asks) LintelQueueAlertAnswer(pick(2) + 1, 0);
            ui.Click(kButtonsPanel, button);
            harness::Ui::RunMessages();
            ASSERT_EQ(LintelQueuedAlertAnswers(), 0) << "round " << round;
            break;
        }
        case 4:
            if (LintelUndoCount() > stepsBefore) LintelUndo();
            break;
        default: {
            // On the only chosen row the click takes it off and asks the
            // button for nothing: no row stays chosen, the active state stays.
            const auto suite = states();
            const bool takesOff = rowCount() == 3 && suite && suite->HasStates() &&
                                  selectedRows() == std::vector<std::int32_t>{row};
            ui.ClickRow(kButtonsPanel, shownList(), row, kControlModifier);
            if (takesOff) {
                harness::Ui::RunMessages();
                ASSERT_EQ(selectedRows(), std::vector<std::int32_t>{}) << "round " << round;
                ASSERT_EQ(states()->GetActiveState(), row) << "round " << round;
                unchosen = true;
                stepsWhenUnchosen = LintelUndoCount();
            }
            break;
        }
        }
        harness::Ui::RunMessages();
        if (!selectedRows().empty() || LintelUndoCount() != stepsWhenUnchosen) unchosen = false;
        ASSERT_EQ(mismatch(unchosen), "") << "round " << round << ", action " << action;
    }
}

}  // namespace
