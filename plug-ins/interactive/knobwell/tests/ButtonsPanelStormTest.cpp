// A storm on the shown Buttons panel: thousands of posted clicks and
// keystrokes while the selection changes at random and undo runs. Nothing
// crashes, no observer feeds on its own changes, and in the end the panel
// shows the model's state.
#include "ButtonsDocumentFixture.h"
#include "harness/Recorder.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace knobwell_testing;

const int kSteps = testing_support::testDepth(3000, 30000);

// What the Name field should show for the selection, read from the suites.
std::wstring expectedName() {
    if (const auto button = harness::QuerySelectionSuite<IButtonStateSuite>())
        return button->GetButtonName().GrabTString();
    if (!harness::QuerySelectionSuite<IFormFieldSuite>()) return L"";
    const InterfacePtr<IAttributeTarget> target(harness::QueryUtility<ITargetUtils>()->QueryActiveTarget(0));
    TSString name;
    if (target && target->CountItems(kFieldNameAttribute) == 1) {
        harness::QueryUtility<IFormFieldAttributeUtils>()->ReadTextAttribute(target.get(),
                                                                             kFieldNameAttribute, &name);
        return name.GrabTString();
    }
    return L"Button";
}

TEST_F(ButtonsDocument, AStormOfInputWhileTheSelectionChangesLeavesThePanelShowingTheModel) {
    const std::vector<std::vector<std::uint32_t>> selections = {
        {kGo}, {kStop}, {kPlain}, {kGo, kStop}, {kGo, kPlain}, {}, {kStop, kPlain, kGo}};
    const WidgetID clickable[] = {kNameField,       kEventList, kActionsPopup, kConvertToButton,
                                  kConvertToObject, 0x14664,    kNameLabel,    kPanelWidget};
    std::mt19937 random(20261214);
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    const std::size_t commandsBefore = harness::Recorder::CommandLog().size();
    int confirmations = 0, undos = 0, selectionChanges = 0;
    for (int step = 0; step < kSteps; ++step) {
        switch (pick(10)) {
        case 0:
            select(selections[static_cast<std::size_t>(pick(static_cast<int>(selections.size())))]);
            ++selectionChanges;
            break;
        case 1:
            undos += session->Undo() ? 1 : 0;
            break;
        case 2:
            session->Redo();
            break;
        case 3:
        case 4:
            ui.Click(kButtonsPanel, clickable[pick(static_cast<int>(std::size(clickable)))]);
            ++confirmations;  // leaving a changed Name field confirms it
            break;
        case 5:
            ui.Key(kButtonsPanel, VK_RETURN);
            ++confirmations;
            break;
        case 6:
            ui.Type(kButtonsPanel, L"\b");
            break;
        default:
            ui.Type(kButtonsPanel, std::wstring(1, static_cast<wchar_t>(L'a' + pick(26))));
            break;
        }
    }
    ui.Key(kButtonsPanel, VK_RETURN);
    harness::Ui::RunMessages();
    EXPECT_GT(undos, 0);
    EXPECT_GT(selectionChanges, 0);
    // At most one name command for each confirmation (and its default name):
    // an observer answering its own broadcasts would make far more.
    const std::size_t commands = harness::Recorder::CommandLog().size() - commandsBefore;
    EXPECT_GT(commands, 0u);
    EXPECT_LE(commands, static_cast<std::size_t>(2 * (confirmations + 1)));

    // The last selection, shown as the model has it.
    for (const auto& selected : selections) {
        select(selected);
        EXPECT_EQ(shownName(), expectedName()) << selected.size();
        const bool isButton = harness::QuerySelectionSuite<IFormFieldSuite>() &&
                              harness::QuerySelectionSuite<IFormFieldSuite>()->IsFieldSelected();
        EXPECT_EQ(visible(kConvertToObject), isButton) << selected.size();
        EXPECT_EQ(visible(kConvertToButton), !isButton) << selected.size();
    }
}

}  // namespace
