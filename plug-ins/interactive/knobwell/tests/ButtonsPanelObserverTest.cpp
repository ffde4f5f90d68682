// The Buttons panel in step with the host's active selection, and edits of
// its Name field as named commands.
#include "ButtonsDocumentFixture.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

TEST_F(ButtonsDocument, AFullRefreshEnablesByWhatTheSuitesSay) {
    struct Case {
        std::vector<std::uint32_t> selected;
        bool actions, nameLabel;
        std::wstring name;
        bool toButtonShown, toButtonEnabled, toObjectShown, toObjectEnabled;
    };
    const Case cases[] = {
        {{kGo}, true, true, L"Go", false, false, true, true},
        {{}, false, false, L"", true, false, false, false},
        {{kPlain}, false, false, L"", true, true, false, false},             // may become a button
        {{kGo, kStop}, false, false, L"Button", true, false, false, false},  // several: the default name
        {{kGo, kPlain}, false, false, L"Go", true, false, false, false},     // the one field's name
        {{kStop}, true, true, L"Stop", false, false, true, true},
    };
    for (const Case& c : cases) {
        select(c.selected);
        const auto at = testing::Message()
                        << c.selected.size() << " selected, name " << testing::PrintToString(c.name);
        for (const WidgetID actionsWidget : {kEventList, kActionsPopup, kActionsFrame})
            EXPECT_EQ(enabled(actionsWidget), c.actions) << at << ", widget " << actionsWidget;
        EXPECT_EQ(enabled(kNameLabel), c.nameLabel) << at;
        EXPECT_EQ(enabled(kNameField), c.nameLabel) << at;
        EXPECT_EQ(shownName(), c.name) << at;
        EXPECT_EQ(visible(kConvertToButton), c.toButtonShown) << at;
        EXPECT_EQ(enabled(kConvertToButton), c.toButtonEnabled) << at;
        EXPECT_EQ(visible(kConvertToObject), c.toObjectShown) << at;
        EXPECT_EQ(enabled(kConvertToObject), c.toObjectEnabled) << at;
    }
}

TEST_F(ButtonsDocument, ATypedNameIsOneButtonNameCommand) {
    select({kGo});
    const std::int32_t steps = LintelUndoCount();
    ASSERT_TRUE(ui.Click(kButtonsPanel, kNameField));
    ui.Type(kButtonsPanel, L"\b\bNext");
    EXPECT_EQ(nameOf(kGo), L"Go");  // nothing before the user confirms
    ui.Key(kButtonsPanel, VK_RETURN);
    EXPECT_EQ(nameOf(kGo), L"Next");
    EXPECT_EQ(LintelUndoCount(), steps + 1);
    EXPECT_EQ(lastStepName(), "Button Name");
    EXPECT_EQ(shownName(), L"Next");
    // Undo is a change of the document the panel follows.
    ASSERT_TRUE(session->Undo());
    harness::Ui::RunMessages();
    EXPECT_EQ(shownName(), L"Go");
}

TEST_F(ButtonsDocument, AClearedNameGivesTheDefaultNameAtOnce) {
    select({kStop});
    ASSERT_TRUE(ui.Click(kButtonsPanel, kNameField));
    ui.Type(kButtonsPanel, L"\b\b\b\b");
    EXPECT_EQ(shownName(), L"");
    ui.Key(kButtonsPanel, VK_RETURN);
    EXPECT_EQ(nameOf(kStop), L"Button");
    EXPECT_EQ(shownName(), L"Button");  // never left empty
    EXPECT_EQ(lastStepName(), "Button Name");
}

TEST_F(ButtonsDocument, SeveralFieldsTakeTheTypedNameTogetherButAMixedFieldAppliesNothing) {
    select({kGo, kStop});
    // The panel keeps the field disabled for several fields; a script may still fill it in.
    EXPECT_FALSE(enabled(kNameField));
    const auto field = widget<ITextControlData>(kNameField);
    const auto mixed = widget<ITextMixedState>(kNameField);
    ASSERT_TRUE(field && mixed);
    field->SetString(TSString(L"Pair"), kTrue, kTrue);
    field->Commit();
    EXPECT_EQ(nameOf(kGo), L"Pair");
    EXPECT_EQ(nameOf(kStop), L"Pair");
    EXPECT_EQ(lastStepName(), "Button Name");

    const std::int32_t steps = LintelUndoCount();
    field->SetString(TSString(L"Other"), kTrue, kFalse);
    mixed->SetMixed(kTrue, kFalse);
    field->Commit();  // as leaving the field would
    EXPECT_EQ(LintelUndoCount(), steps);
    EXPECT_EQ(nameOf(kGo), L"Pair");
}

TEST_F(ButtonsDocument, ThePanelsObserverAttachesWhileThePanelShows) {
    auto observer = widget<IObserver>(kPanelWidget);
    const InterfacePtr<ISubject> selection(harness::QueryUtility<ISelectionUtils>()->QuerySelectionSubject());
    ASSERT_TRUE(observer && selection);
    EXPECT_TRUE(selection->IsAttached(observer.get(), kActiveSelectionIID));
    EXPECT_TRUE(widget<ISubject>(kNameField)->IsAttached(observer.get(), ITextControlData::kDefaultIID));
    EXPECT_TRUE(widget<ISubject>(kEventList)->IsAttached(observer.get(), kDropDownProtocol));
    // Compared only, never called: the panel's objects go with it.
    const IObserver* gone = observer.get();
    observer = {};
    ui.HidePanel(kButtonsPanel);
    EXPECT_FALSE(selection->IsAttached(const_cast<IObserver*>(gone), kActiveSelectionIID));
    select({kGo});  // would reach a panel that is gone, had it stayed attached
}

TEST_F(ButtonsDocument, AHiddenPanelTakesNoEditsAndAShownOneCatchesUp) {
    select({kGo});
    ui.HidePanel(kButtonsPanel);
    select({kStop});
    ASSERT_NE(ui.ShowPanel(kButtonsPanel), nullptr);
    EXPECT_EQ(shownName(), L"Stop");  // told the selection when it attached again
}

}  // namespace
