// Dialogs made by the dialog manager from a plug-in's view and run modally by
// the scripts a test queues, as a user would answer them.
#include "DialogSampleContract.h"
#include "harness/DialogScript.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CommandData.h"
#include "lintel/IIntData.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IPanelControlData.h"
#include "trellis/inspect/PanelWindows.h"

#include "support/OwnWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace dialog_sample;

// Gives each test its own host session with the sample plug-in loaded. The dialog is held here so
// that a test can still question it after it has closed.
struct Dialogs : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"DialogSample.dll")});
    }
    void TearDown() override {
        // The dialog is let go while its host still runs. A test that stopped the session itself
        // has already read the report, so the session is not stopped again.
        dialog.reset();
        if (session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }

    // The defaults are the values the manager accepts; a test changes one of them to see it
    // refused. Empty when there is no manager or it makes no dialog.
    static InterfacePtr<IDialog> create(std::uint32_t view, std::int32_t kind = 1,
                                        std::uint32_t type = kViewResourceType) {
        const InterfacePtr<IDialogMgr> manager(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
        if (!manager) return {};
        const RsrcSpec spec{Product::GetLocale(), kPlugin, type, view, kTrue};
        return InterfacePtr<IDialog>(manager->CreateNewDialog(spec, kind, kTrue, kTrue));
    }

    // Opens the sample dialog with the choice given and runs it modally.
    WidgetID run(std::int32_t choice, const harness::DialogScript* script) {
        dialog = create(kDialogView);
        if (!dialog) return kInvalidWidgetID;
        // The choice is stored before the dialog opens, because opening is what shows it on the
        // radio buttons. The script is likewise queued before the modal run that takes it.
        InterfacePtr<IIntData>(dialog.get(), kChoiceIID)->Set(choice);
        if (script) script->QueueFor(kPlugin, kDialogView);
        dialog->OpenModal(0);
        return dialog->WaitForDialog(0);
    }

    // Reads the stored value and not the radio buttons, so a test can tell a choice that was
    // applied from one that was merely clicked.
    std::int32_t choice() const { return InterfacePtr<IIntData>(dialog.get(), kChoiceIID)->Get(); }
    bool cancelled() const { return InterfacePtr<IBoolData>(dialog.get(), kCancelledIID)->Get() != kFalse; }
    std::int32_t radioState(std::size_t index) const {
        const InterfacePtr<IPanelControlData> children(dialog.get(), IPanelControlData::kDefaultIID);
        return harness::Ui::State(children->FindWidget(kRadioWidgets[index]));
    }

    std::unique_ptr<harness::HostSession> session;
    InterfacePtr<IDialog> dialog;
};

TEST_F(Dialogs, ScriptedOKValidatesAndAppliesWhatTheUserChose) {
    harness::DialogScript script;
    // Choices count from 1 and the widget array from 0: the dialog opens with choice 2, at index
    // 1, and the click at index 2 makes it 3.
    script.SetText(kNameWidget, L"Ann").Click(kRadioWidgets[2]).OK();
    EXPECT_EQ(run(2, &script), kOKButtonWidgetID);
    EXPECT_EQ(choice(), 3);
    EXPECT_FALSE(cancelled());
    // The cluster turned the opener's choice off when the third went on.
    EXPECT_EQ(radioState(1), ITriStateControlData::kDeselected);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(harness::OpenDialogCount(), 0);
    EXPECT_EQ(harness::PendingDialogScripts(), 0);
}

TEST_F(Dialogs, ItsObserversHearItsWidgetsOnlyWhileItIsOpen) {
    harness::DialogScript script;
    script.Click(kRadioWidgets[2]).OK();  // named by the observer, so accepted
    EXPECT_EQ(run(1, &script), kOKButtonWidgetID);
    EXPECT_EQ(choice(), 3);
    const InterfacePtr<IPanelControlData> children(dialog.get(), IPanelControlData::kDefaultIID);
    const InterfacePtr<ITextControlData> name(children->FindWidget(kNameWidget),
                                              ITextControlData::kDefaultIID);
    EXPECT_EQ(std::wstring(name->GetString().GrabTString()), kThirdName);
    // The name is emptied after the close and the third button turned off and on again. An
    // observer still attached would write the third name into the field once more.
    name->SetString(TSString(L""));
    const InterfacePtr<ITriStateControlData> third(children->FindWidget(kRadioWidgets[2]),
                                                   ITriStateControlData::kDefaultIID);
    third->Deselect();
    third->Select();
    EXPECT_TRUE(name->GetString().IsEmpty());
}

TEST_F(Dialogs, ScriptsChooseFromDropDownsAndSelectRows) {
    harness::DialogScript script;
    // The name is there to get past validation, which refuses OK while the field is empty.
    script.SetText(kNameWidget, L"Di").Choose(kColourDropDown, 2).SelectRows(kColourList, {0, 2}).OK();
    EXPECT_EQ(run(1, &script), kOKButtonWidgetID);
    const InterfacePtr<IPanelControlData> children(dialog.get(), IPanelControlData::kDefaultIID);
    EXPECT_EQ(harness::Ui::Chosen(children->FindWidget(kColourDropDown)), 2);
    EXPECT_EQ(harness::Ui::SelectedRows(children->FindWidget(kColourList)),
              (std::vector<std::int32_t>{0, 2}));
}

TEST_F(Dialogs, OpeningShowsTheStoredChoiceAlone) {
    dialog = create(kDialogView);
    ASSERT_TRUE(dialog);
    InterfacePtr<IIntData>(dialog.get(), kChoiceIID)->Set(2);
    dialog->Open(0);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(radioState(0), ITriStateControlData::kDeselected);
    EXPECT_EQ(radioState(1), ITriStateControlData::kSelected);
    EXPECT_EQ(radioState(2), ITriStateControlData::kDeselected);
    // Closing from code, with no button used, counts as Cancel.
    dialog->Close();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(dialog->ClosedBy(), kCancelButtonWidgetID);
}

TEST_F(Dialogs, CancelTellsTheControllerAndLeavesTheChoice) {
    harness::DialogScript script;
    // The click turns the first button on, but the stored choice changes only with OK, so it stays
    // 2.
    script.Click(kRadioWidgets[0]).Cancel();
    EXPECT_EQ(run(2, &script), kCancelButtonWidgetID);
    EXPECT_EQ(choice(), 2);
    EXPECT_TRUE(cancelled());
}

TEST_F(Dialogs, ARefusedValueKeepsTheDialogOpenUntilMended) {
    harness::DialogScript script;
    // The first OK meets an empty name and is refused; the second, with a name set, closes the
    // dialog.
    script.OK().ExpectOpen().SetText(kNameWidget, L"Bo").OK();
    EXPECT_EQ(run(1, &script), kOKButtonWidgetID);
    EXPECT_EQ(choice(), 1);
}

TEST_F(Dialogs, EnterConfirmsAndEscapeCancels) {
    struct Case {
        UINT key;
        WidgetID closedBy;
        bool cancelled;
    };
    for (const Case c :
         {Case{VK_RETURN, kOKButtonWidgetID, false}, Case{VK_ESCAPE, kCancelButtonWidgetID, true}}) {
        harness::DialogScript script;
        // Both keys get the same valid name, so Enter passes validation and the key alone accounts
        // for the different results.
        script.SetText(kNameWidget, L"Cy").Key(c.key);
        EXPECT_EQ(run(3, &script), c.closedBy) << c.key;
        EXPECT_EQ(cancelled(), c.cancelled) << c.key;
    }
}

// Nothing waits for a person: the run ends as Cancel and the test is told.
TEST_F(Dialogs, AnUnansweredRunEndsWithCancelAndFails) {
    struct Case {
        bool withScript;
        const char* told;
    };
    // The first case has nothing to answer the dialog; the second clicks a radio button but never
    // OK or Cancel, so the dialog is still open when its script ends. Both leave the stored choice
    // at 2.
    for (const Case c : {Case{false, "ran without a script"}, Case{true, "left open by its script"}}) {
        // The first case stops the session to read its report, so the second needs a new host.
        if (!session->running()) SetUp();
        harness::DialogScript script;
        script.Click(kRadioWidgets[0]);
        EXPECT_EQ(run(2, c.withScript ? &script : nullptr), kCancelButtonWidgetID);
        EXPECT_TRUE(cancelled());
        EXPECT_EQ(choice(), 2);
        // Let go before the stop, as in TearDown. The report is expected here, and TearDown skips
        // its own check because the session no longer runs.
        dialog.reset();
        const std::string stopped = session->Stop();
        EXPECT_NE(stopped.find(c.told), std::string::npos) << stopped;
    }
}

TEST_F(Dialogs, AnOpenDialogIsKeptUntilItClosesAndItsWindowIsTitledForTheSession) {
    // Compared with the count before opening, so panel windows that are already there do not
    // matter.
    const std::int32_t windows = TrellisPanelWindowCount();
    dialog = create(kDialogView);
    ASSERT_TRUE(dialog);
    dialog->Open(0);
    EXPECT_EQ(TrellisPanelWindowCount(), windows + 1);
    EXPECT_EQ(harness::OpenDialogCount(), 1);
    EXPECT_NE(testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Sample Dialog"), nullptr);
    // Its maker lets go; the user closes it with the title bar's close box.
    dialog.reset();
    // The test's reference is gone, so the dialog still counted here is kept by the host's side.
    EXPECT_EQ(harness::OpenDialogCount(), 1);
    // Posted, not sent, so the close is handled in RunMessages like one that comes from the user.
    PostMessageW(testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Sample Dialog"), WM_CLOSE, 0, 0);
    harness::Ui::RunMessages();
    EXPECT_EQ(TrellisPanelWindowCount(), windows);
    EXPECT_EQ(harness::OpenDialogCount(), 0);
}

TEST_F(Dialogs, OnlyADialogViewOfTheViewTypeMakesADialog) {
    // Each refusal changes one argument of this accepted call. The wrong dialog type and the wrong
    // resource type are turned away before a view is built; the panel view and the id 999 fail
    // when building the view yields no dialog.
    EXPECT_TRUE(create(kDialogView));
    EXPECT_FALSE(create(kDialogView, 2));
    EXPECT_FALSE(create(kDialogView, 1, 502));
    EXPECT_FALSE(create(kPanelView));
    EXPECT_FALSE(create(999));
}

}  // namespace
