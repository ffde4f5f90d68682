// The warning command as the bridge runs it: for each key the alert shown,
// its buttons and default, and the answer the chosen button writes back; and
// without a user interface no alert and the default's answer.
#include "AlertFixture.h"

#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"

namespace {

using scrivlet_testing::AlertFixture;
using scrivlet_testing::utf8;

// Each test follows one pattern: queue the button to press, run the request, then read
// newAlerts(). That call returns only the alerts raised since it was last called, so every request
// needs its own read before the next one, or its alerts are counted against the wrong request.
class Alert : public AlertFixture {};
using harness::RequestWarning;

// Marks a button slot the alert leaves empty, so that every row can list three labels and be
// compared with the three slots the alert records.
constexpr const char* kNone = "";

// One request and what must come of it: the first three fields set up the run, the rest are the
// expected alert and answer.
struct WarningCase {
    const wchar_t* key;
    bool elsewhere;        // the application and document are named
    std::int16_t button;   // the button the user chooses; 0: the alert's default
    LintelAlertKind kind;
    std::array<const char*, 3> buttons;
    // Counted from 1 across the slots: with {"Yes", "No", "Cancel"}, 3 means "Cancel".
    std::int16_t defaultButton;
    // Null skips the text check; the rows that use it repeat a key and form whose text an earlier
    // row already checks.
    const char* message;
    // The word written back, which need not be the button's label: pressing "Yes" for
    // ScrivletAlertEditInPlaceOverride answers "Override". The plain warnings with a lone OK
    // button answer with the empty string.
    const char* answer;
};

// A key with several rows presses different buttons, or tries the short and the long form of its
// text. The last two rows fall back to the permission warning: the unknown key ignores the named
// application and document, and the lower-case key shows that keys are matched with their case.
const WarningCase kWarnings[] = {
    {L"ScrivletAlertPermissionDenied", false, 0, kLintelWarningAlert, {"OK", kNone, kNone}, 1,
     "\"Lead.txt\" is already open by \"Robin\".\n\nYou don't have permission to change the file.", ""},
    {L"ScrivletAlertPermissionDenied", true, 0, kLintelWarningAlert, {"OK", kNone, kNone}, 1,
     "\"Lead.txt\" is already open by \"Robin\" in Scrivlet from document \"Desk.bvnd\".\n\n"
     "You don't have permission to change the file.",
     ""},
    {L"ScrivletAlertExportUpdated", false, 2, kLintelModalAlert, {"Cancel", "Replace", kNone}, 1,
     "\"Lead.txt\" already exists and is newer than the one that you want to save.\n\n"
     "Do you still want to replace it with the one you are saving?",
     "Replace"},
    {L"ScrivletAlertExportUpdated", true, 0, kLintelModalAlert, {"Cancel", "Replace", kNone}, 1,
     "\"Lead.txt\" already exists and is newer than the one that you want to save.\n\n"
     "Do you still want to replace it with the one you are saving?",
     "Cancel"},
    {L"ScrivletAlertUnembedSave", false, 1, kLintelModalAlert, {"Yes", "No", kNone}, 2,
     "\"Lead.txt\" and the document's Scrivlet content are not identical anymore.\n\nBecause you have made changes "
     "to \"Lead.txt\" you can either save a new version with your changes now or update the link later. Do you "
     "want to save a new version of \"Lead.txt\"?",
     "Yes"},
    {L"ScrivletAlertUnembedSave", false, 0, kLintelModalAlert, {"Yes", "No", kNone}, 2, nullptr, "No"},
    {L"ScrivletAlertEditInPlaceOutOfDate", false, 2, kLintelModalAlert, {"Yes", "No", kNone}, 1,
     "\"Lead.txt\" has been changed.\n\nChecking out the content will automatically update to the latest version. "
     "Do you want to continue?",
     "No"},
    {L"ScrivletAlertEditInPlaceOverride", false, 1, kLintelModalAlert, {"Yes", "No", kNone}, 2,
     "\"Lead.txt\" is already open by \"Robin\".\n\nDo you want to override \"Robin\" and resolve the conflict "
     "later?",
     "Override"},
    {L"ScrivletAlertEditInPlaceOverride", true, 2, kLintelModalAlert, {"Yes", "No", kNone}, 2,
     "\"Lead.txt\" is already open by \"Robin\" in Scrivlet from document \"Desk.bvnd\".\n\nDo you want to "
     "override \"Robin\" and resolve the conflict later?",
     "Cancel"},
    {L"ScrivletAlertSubmitNotCheckedOut", false, 1, kLintelModalAlert, {"Yes", "No", kNone}, 2,
     "\"Lead.txt\" has not been edited in Brivane.\n\nDo you want to proceed?", "Submit Changes"},
    {L"ScrivletAlertSubmitNotCheckedOut", false, 2, kLintelModalAlert, {"Yes", "No", kNone}, 2, nullptr,
     "Cancel"},
    {L"ScrivletAlertSubmitUpdated", false, 1, kLintelModalAlert, {"Yes", "No", "Cancel"}, 3,
     "\"Lead.txt\" has been updated.\n\nAs a result, you are trying to submit an outdated version of this file. "
     "Do you want to discard your changes and update to the newer version?",
     "Discard Changes"},
    {L"ScrivletAlertSubmitUpdated", false, 2, kLintelModalAlert, {"Yes", "No", "Cancel"}, 3, nullptr,
     "Submit Changes"},
    {L"ScrivletAlertSubmitUpdated", false, 3, kLintelModalAlert, {"Yes", "No", "Cancel"}, 3, nullptr,
     "Continue Editing"},
    {L"ScrivletAlertSubmitOverride", false, 1, kLintelModalAlert, {"Yes", "No", kNone}, 2,
     "\"Lead.txt\" is already open by \"Robin\".\n\nBecause you have made changes to \"Lead.txt\" you must either "
     "override \"Robin\" and save a new version or save your changes to a new file and resolve the conflict "
     "later. Do you want to override \"Robin\" and save a new version?",
     "Override & Save Version"},
    {L"ScrivletAlertSubmitOverride", true, 2, kLintelModalAlert, {"Yes", "No", kNone}, 2,
     "\"Lead.txt\" is already open by \"Robin\" in Scrivlet from document \"Desk.bvnd\".\n\nBecause you have made "
     "changes to \"Lead.txt\" you must either override \"Robin\" and save a new version or save your changes to "
     "a new file and resolve the conflict later. Do you want to override \"Robin\" and save a new version?",
     "Save to New File..."},
    {L"ScrivletAlertRevertNotCheckedOut", false, 1, kLintelModalAlert, {"Yes", "No", kNone}, 2,
     "\"Lead.txt\" has not been edited in Brivane.\n\nDo you want to proceed?", "Revert Changes"},
    {L"ScrivletAlertRevertUpdated", false, 2, kLintelModalAlert, {"Yes", "No", kNone}, 2,
     "\"Lead.txt\" has been updated.\n\nAs a result, you won't be able to revert to the original version of this "
     "file. Do you want to discard your changes and update to the newer version?",
     "Continue Editing"},
    {L"ScrivletAlertRevertUpdated", false, 1, kLintelModalAlert, {"Yes", "No", kNone}, 2, nullptr,
     "Discard Changes"},
    // A key the table lacks: the short permission text, whatever else is named.
    {L"ScrivletAlertNoSuchThing", true, 0, kLintelWarningAlert, {"OK", kNone, kNone}, 1,
     "\"Lead.txt\" is already open by \"Robin\".\n\nYou don't have permission to change the file.", ""},
    {L"scrivletalertexportupdated", false, 0, kLintelWarningAlert, {"OK", kNone, kNone}, 1,
     "\"Lead.txt\" is already open by \"Robin\".\n\nYou don't have permission to change the file.", ""},
};

// The rows share one session, so each must use up its queued answer and its recorded alert before
// the next begins.
TEST_F(Alert, WarningsShowTheirTextsButtonsAndAnswers) {
    for (const WarningCase& test : kWarnings) {
        SCOPED_TRACE(utf8(TSString(test.key)) + (test.elsewhere ? " elsewhere" : "") + " button " +
                     std::to_string(test.button));
        // With nothing queued the alert takes its default: the second ScrivletAlertExportUpdated
        // row queues nothing, default button 1 is "Cancel", and so is the answer.
        if (test.button) session_->QueueAlertAnswer(test.button);
        EXPECT_EQ(RequestWarning(warning(test.key, test.elsewhere)), test.answer);
        const auto shown = newAlerts();
        // An assertion rather than an expectation, because shown[0] below must exist; a failure
        // here ends the whole test, not just this row.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, test.kind);
        // Building strings from the labels makes the comparison go by content instead of by
        // pointer. The outer parentheses keep the commas of the type and its braces from splitting
        // the macro's arguments.
        EXPECT_EQ(shown[0].buttons, (std::array<std::string, 3>{test.buttons[0], test.buttons[1], test.buttons[2]}));
        EXPECT_EQ(shown[0].defaultButton, test.defaultButton);
        if (test.message) {
            EXPECT_EQ(shown[0].message, test.message);
        }
    }
}

// Any mode but the full user interface: no alert, and the default's answer.
TEST_F(Alert, WithoutUserInterfaceAnswersTheDefault) {
    // The answers match the default buttons of the table above: ScrivletAlertSubmitUpdated
    // defaults to button 3, hence "Continue Editing". Modes -1 and 99 stand for values other than
    // the named ones, which must stay silent too.
    const struct {
        const wchar_t* key;
        std::int32_t mode;
        const char* answer;
    } cases[] = {
        {L"ScrivletAlertSubmitUpdated", kSuppressUI, "Continue Editing"},
        {L"ScrivletAlertSubmitUpdated", kMinimumUI, "Continue Editing"},
        {L"ScrivletAlertEditInPlaceOverride", kSuppressUI, "Cancel"},
        {L"ScrivletAlertExportUpdated", kMinimumUI, "Cancel"},
        {L"ScrivletAlertEditInPlaceOutOfDate", kSuppressUI, "Yes"},
        {L"ScrivletAlertSubmitOverride", -1, "Save to New File..."},
        {L"ScrivletAlertPermissionDenied", kSuppressUI, ""},
        {L"ScrivletAlertNoSuchThing", 99, ""},
        {L"Continue without undo?", kSuppressUI, "OK"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(utf8(TSString(test.key)) + " mode " + std::to_string(test.mode));
        auto request = warning(test.key);
        // Only the mode departs from the request the other tests send, so a missing alert can be
        // put down to it.
        request.uiFlags = test.mode;
        EXPECT_EQ(RequestWarning(request), test.answer);
        EXPECT_TRUE(newAlerts().empty());
    }
    // The counterpart to the loop: the same key under the full interface gives the same default
    // answer, but this time one alert is seen.
    auto full = warning(L"ScrivletAlertSubmitUpdated");
    full.uiFlags = kFullUI;
    EXPECT_EQ(RequestWarning(full), "Continue Editing");
    EXPECT_EQ(newAlerts().size(), 1u);
}

// "Continue without undo?" is the host's warning the user may silence: once
// silenced it answers "OK" unseen.
TEST_F(Alert, ContinueWithoutUndoMaySilenceItself) {
    // Button 3 is "Cancel" although only two buttons are shown; the empty middle slot keeps its
    // number. Cancelling silences nothing, so the next request still raises an alert.
    session_->QueueAlertAnswer(3);
    EXPECT_EQ(RequestWarning(warning(L"Continue without undo?")), "Cancel");
    auto shown = newAlerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, kLintelWarningAlertWithDontShowAgain);
    EXPECT_EQ(shown[0].alertID, 0x18F01u);
    EXPECT_EQ(shown[0].defaultButton, 1);
    EXPECT_EQ(shown[0].message, utf8(Translated("Continue without undo?")));
    EXPECT_EQ(shown[0].buttons, (std::array<std::string, 3>{"OK", "", "Cancel"}));

    // The second argument asks for the alert not to be shown again. This run still shows it; the
    // one after, with no answer queued, must not.
    session_->QueueAlertAnswer(1, true);
    EXPECT_EQ(RequestWarning(warning(L"Continue without undo?")), "OK");
    EXPECT_EQ(newAlerts().size(), 1u);
    EXPECT_EQ(RequestWarning(warning(L"Continue without undo?")), "OK");
    EXPECT_TRUE(newAlerts().empty());
}

// The bridge reads an answer after every run, so a run without a story file
// must not leave the previous run's answer for it to find.
TEST_F(Alert, WithoutStoryFileWritesTheEmptyAnswer) {
    // One key from each path: an alert with answers of its own, the host's warning, and a key that
    // falls back.
    for (const wchar_t* key : {L"ScrivletAlertSubmitUpdated", L"Continue without undo?", L"ScrivletAlertNoSuchThing"}) {
        SCOPED_TRACE(utf8(TSString(key)));
        // The application and document stay named, so the empty file name alone must stop the
        // alert.
        auto request = warning(key, true);
        request.file.clear();
        EXPECT_EQ(RequestWarning(request), "");
        EXPECT_TRUE(newAlerts().empty());
    }
}

TEST_F(Alert, CommandsAreNotUndoneAndNameThemselves) {
    const struct {
        std::uint32_t commandClass;
        const char* name;
    } commands[] = {{harness::kBridgeWarningCmdClass, "Create Scrivlet Warning"},
                    {harness::kBridgeExportDialogCmdClass, "Create Export Scrivlet Story"}};
    for (const auto& test : commands) {
        SCOPED_TRACE(test.name);
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(ClassID(test.commandClass)));
        ASSERT_TRUE(command);
        EXPECT_EQ(command->GetUndoability(), kNoUndo);
        // The name is asked for twice to show that a second call gives the same text as the first.
        TSString first, second;
        command->GetName(&first);
        command->GetName(&second);
        EXPECT_EQ(utf8(first), test.name);
        EXPECT_EQ(utf8(second), test.name);
    }
    // Taken before the run, so that the comparison at the end shows a warning which was really
    // answered leaves no undo step behind.
    const auto undoSteps = harness::Recorder::UndoStack().size();
    session_->QueueAlertAnswer(1);
    EXPECT_EQ(RequestWarning(warning(L"ScrivletAlertSubmitUpdated")), "Discard Changes");
    EXPECT_EQ(harness::Recorder::UndoStack().size(), undoSteps);
}

}  // namespace
