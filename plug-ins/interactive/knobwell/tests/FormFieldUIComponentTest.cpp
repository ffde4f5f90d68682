// The Interactive menu's Convert to Button / Convert to Object and the Actions
// popup's enabling, driven through the host's action manager on a document of
// two buttons and a plain item.
#include "ButtonsDocumentFixture.h"
#include "lintel/inspect/ServicesControl.h"
#include "trellis/IWidgetUtilities.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

constexpr std::uint32_t kConvert = 0x14602;
// Both ends belong to the range, which makes sixteen entries.
constexpr std::uint32_t kFirstActionsEntry = 0x14678, kLastActionsEntry = 0x14687;
constexpr std::int16_t kOK = 1, kCancel = 2;

struct ConvertMenu : ButtonsDocument {
    // Alt is let go here too, so that a test which ends early cannot leave it held for the next
    // one.
    void TearDown() override {
        harness::Ui::HoldAlt(false);
        ButtonsDocument::TearDown();
    }
    // Bit 0 of the state means enabled and the other bits are ignored: a state of 3 counts as
    // enabled, 2 does not.
    static bool enabledAction(std::uint32_t action) { return (harness::Ui::ActionState(action) & 1) != 0; }
    // Changes the selection to the item asked about. Use selectionIsButton to look at what an
    // action has left selected.
    bool isButton(std::uint32_t described) {
        select({described});
        return selectionIsButton();
    }
    static bool selectionIsButton() {
        const InterfacePtr<IFormFieldSuite> suite(static_cast<IFormFieldSuite*>(
            harness::QueryUtility<ISelectionUtils>()->QuerySuite(IFormFieldSuite::kDefaultIID)));
        return suite && suite->IsFieldSelected();
    }
    static bool buttonsPanelShown() {
        return harness::QueryUtility<IPanelUtils>()->IsPanelShown(kButtonsPanel) != kFalse;
    }
    static std::string lastAlertMessage() {
        LintelAlertRecord alert{};
        const std::int32_t count = LintelAlertCount();
        // Alerts pile up over a test, so the newest is at count - 1; with none the text is empty.
        return count > 0 && LintelAlertAt(count - 1, &alert) ? std::string(alert.message) : std::string();
    }
};

TEST_F(ConvertMenu, TextAndEnablingFollowTheSelection) {
    // A button together with a plain item can be converted neither way, so the text falls back to
    // that of an empty selection and the entry is disabled. The Actions entries are enabled only
    // for the button on its own.
    const struct {
        std::vector<std::uint32_t> selected;
        const wchar_t* text;
        bool enabled;
        bool actionsEnabled;
    } cases[] = {
        {{kPlain}, L"&Convert to Button", true, false},
        {{kGo}, L"&Convert to Object", true, true},
        {{}, L"&Convert to Button", false, false},
        {{kGo, kPlain}, L"&Convert to Button", false, false},
    };
    for (const auto& c : cases) {
        select(c.selected);
        EXPECT_EQ(harness::Ui::ActionText(kConvert), c.text) << c.selected.size();
        EXPECT_EQ(enabledAction(kConvert), c.enabled) << c.selected.size();
        for (std::uint32_t entry = kFirstActionsEntry; entry <= kLastActionsEntry; ++entry)
            EXPECT_EQ(enabledAction(entry), c.actionsEnabled) << std::hex << entry;
    }
    // The context menu offers the same entry under the same rules.
    select({kGo});
    // Stays false when the entry is absent, and also when its text or its enabled bit is wrong.
    bool listed = false;
    for (const auto& item : harness::Ui::MenuItems("RtMouseLayout:InteractiveContextMenu"))
        if (item.action == kConvert) listed = item.text == L"&Convert to Object" && (item.state & 1);
    EXPECT_TRUE(listed);
}

TEST_F(ConvertMenu, ConvertingToAButtonShowsTheButtonsPanelAsOneStep) {
    // Hidden first, so that finding the panel shown afterwards is the conversion's doing.
    ui.HidePanel(kButtonsPanel);
    ASSERT_FALSE(buttonsPanelShown());
    select({kPlain});
    ASSERT_TRUE(harness::Ui::InvokeAction(kConvert));
    EXPECT_TRUE(buttonsPanelShown());
    EXPECT_EQ(lastStepName(), "Convert to Button");
    // The new button, holding the item, is what is selected now.
    EXPECT_TRUE(selectionIsButton());
    EXPECT_EQ(harness::Ui::ActionText(kConvert), L"&Convert to Object");
    // A single undo must take back the whole conversion.
    ASSERT_NE(LintelUndo(), 0);
    EXPECT_FALSE(isButton(kPlain));
}

TEST_F(ConvertMenu, ConvertingBackAsksOnlyWhenOtherStatesWouldBeLost) {
    const struct {
        std::uint32_t button;
        bool alt;
        std::int16_t answer;  // 0: no alert expected
        bool stillButton;
    } cases[] = {
        {kGo, false, kCancel, true},   // the rollover state would go: asked, kept
        {kGo, false, kOK, false},      // asked, converted
        {kGo, true, 0, false},         // Alt converts without asking
        {kStop, false, 0, false},      // only its normal state: nothing to ask
    };
    for (const auto& c : cases) {
        // The count runs on from case to case, so only the difference tells whether this one
        // asked.
        const std::int32_t alertsBefore = LintelAlertCount();
        harness::Ui::HoldAlt(c.alt);
        // Queued before the action is invoked, because the alert comes up and is answered inside
        // that call.
        if (c.answer) LintelQueueAlertAnswer(c.answer, 0);
        select({c.button});
        harness::Ui::InvokeAction(kConvert);
        harness::Ui::HoldAlt(false);
        EXPECT_EQ(LintelAlertCount() - alertsBefore, c.answer ? 1 : 0) << c.button << c.alt << c.answer;
        // When nothing was asked, the last alert would be one from an earlier case.
        if (c.answer) {
            EXPECT_EQ(lastAlertMessage(),
                      "This action will delete content associated with the button's other states.  "
                      "Continue anyway?");
        }
        EXPECT_EQ(isButton(c.button), c.stillButton) << c.button << c.alt << c.answer;
        if (!c.stillButton) {
            // Restores the button, as later cases start from it: the Alt case needs the button
            // that the case before it converted.
            ASSERT_NE(LintelUndo(), 0);
            EXPECT_TRUE(isButton(c.button));
        }
    }
    // Other states that exist without content lose nothing: no question.
    select({kStop});
    // The suite works on the selection, so the states go to the button just selected. They are
    // added empty, and the alert count must then stay the same through the conversion.
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    ASSERT_TRUE(states);
    ASSERT_EQ(states->AddState(1), kSuccess);
    ASSERT_EQ(states->AddState(2), kSuccess);
    const std::int32_t alertsBefore = LintelAlertCount();
    harness::Ui::InvokeAction(kConvert);
    EXPECT_EQ(LintelAlertCount(), alertsBefore);
    EXPECT_FALSE(isButton(kStop));
    // No answer may be left over: each one queued above was used up by an alert.
    EXPECT_EQ(LintelQueuedAlertAnswers(), 0);
}

}  // namespace
