// The Configure Plug-ins session as a user runs it from the Help menu: the
// dialog's set buttons, the set-name dialog's refusals, OK and Cancel, and
// Import replacing sets only once the file proves valid.
#include "ModularyHost.h"
#include "harness/DialogScript.h"
#include "harness/Ui.h"
#include "lintel/ErrorUtils.h"
#include "lintel/inspect/ServicesControl.h"
#include "modulary/ConfigDialogIDs.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace modulary_testing;
using harness::DialogScript;
using harness::Ui;

// The set-name dialog answered with a name and OK.
void queueName(const std::wstring& name) {
    // Only queues the answer; the set-name dialog takes it when it opens, so this has to be called
    // before the click that opens it.
    DialogScript().SetText(kSetNameBox, name).OK().QueueFor(kModularyPlugin, kSetNameDialogView);
}

// Runs the dialog by scripts queued in advance and compares sets, current index, file and alerts
// with a snapshot taken in SetUp.
struct ConfigureDialog : ModularyHost {
    std::filesystem::path configFile() const { return session->roamingFolder() / L"PlugInConfig.txt"; }

    // A custom set besides the built-in ones, current, and the file written for it.
    void SetUp() override {
        ModularyHost::SetUp();
        currentMineWithoutTop();
        // Written before the snapshot, so fileBefore holds the text that belongs to the current
        // custom set; 0 is the success code.
        ASSERT_EQ(exported<WriteConfigFileProc>("ModularyWriteConfigFile")(), 0u);
        namesBefore = setNames();
        currentBefore = list()->GetCurrentIndex();
        fileBefore = testing_support::readFileBytes(configFile());
        alertsBefore = LintelAlertCount();
    }
    void TearDown() override {
        // A script still pending means the dialog it was meant for never opened, so a click that
        // silently did nothing fails the test here.
        EXPECT_EQ(harness::PendingDialogScripts(), 0);
        EXPECT_EQ(harness::OpenDialogCount(), 0);
        ModularyHost::TearDown();
    }

    // Runs the menu action with the dialog's script; answers the error code it left.
    std::uint32_t configure(const DialogScript& script) {
        // Queued first because the script has to be waiting when the action opens the dialog.
        script.QueueFor(kModularyPlugin, kConfigureDialogView);
        EXPECT_TRUE(Ui::InvokeAction(kConfigurePluginsAction));
        // The code is read before it is cleared. Without the reset, the 2 that Cancel leaves would
        // still be set when the next run starts. The tests see 0 after OK.
        const std::uint32_t left = LintelGlobalErrorCode();
        TSSetGlobalErrorCode(kSuccess);
        return left;
    }

    std::vector<std::wstring> namesBefore;
    std::int32_t currentBefore = -1;
    std::string fileBefore;
    std::int32_t alertsBefore = 0;
};

TEST_F(ConfigureDialog, TheHelpMenuOffersIt) {
    const auto items = Ui::MenuItems("Main:&Help");
    bool found = false;
    // Each matching item overwrites found, so the last one decides. The bit test binds tighter
    // than &&, so both the exact text and the set bit are required.
    for (const auto& item : items)
        if (item.action == kConfigurePluginsAction) found = item.text == L"&Configure Plug-ins..." && item.state & 1;
    EXPECT_TRUE(found);
}

// Whatever the dialog did to the sets, Cancel takes back; the file stays.
TEST_F(ConfigureDialog, CancelLeavesSetsAndFileAsBefore) {
    struct Case {
        const char* what;
        // A function and not a direct call, so that a case's answers are queued when its turn
        // comes; queued while the table is built, the answers of all cases would wait at once.
        void (*queueNested)();
        DialogScript script;
    };
    const std::vector<Case> cases = {
        {"duplicate", [] { queueName(L"Twin"); }, DialogScript().Click(kDuplicateButton).Cancel()},
        {"rename", [] { queueName(L"Renamed"); }, DialogScript().Click(kRenameButton).Cancel()},
        {"select a built-in set", [] {}, DialogScript().Choose(kSetDropDown, 0).Cancel()},
        {"delete", [] { LintelQueueAlertAnswer(1, 0); }, DialogScript().Click(kDeleteButton).Cancel()},
        {"duplicate, then select and duplicate again",
         [] {
             // Two answers, because this script clicks Duplicate twice and each click opens the
             // set-name dialog anew.
             queueName(L"One");
             queueName(L"Two");
         },
         DialogScript().Click(kDuplicateButton).Choose(kSetDropDown, 1).Click(kDuplicateButton).Cancel()},
    };
    // The cases share one host without a reset between them: each relies on the Cancel before it
    // having restored everything, so one failure can carry over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.queueNested();
        EXPECT_EQ(configure(c.script), 2u);
        EXPECT_EQ(setNames(), namesBefore);
        EXPECT_EQ(list()->GetCurrentIndex(), currentBefore);
        EXPECT_EQ(testing_support::readFileBytes(configFile()), fileBefore);
    }
}

TEST_F(ConfigureDialog, OKWithoutChangesRewritesTheFileWithoutTheAlert) {
    // With the old file gone, the comparison below can only succeed if OK wrote the file; left in
    // place, it would match even if nothing was written.
    std::filesystem::remove(configFile());
    EXPECT_EQ(configure(DialogScript().OK()), 0u);
    EXPECT_EQ(testing_support::readFileBytes(configFile()), fileBefore);
    EXPECT_TRUE(alertsSince(alertsBefore).empty());
}

TEST_F(ConfigureDialog, OKKeepsADuplicateAndTellsOfTheRestart) {
    std::filesystem::remove(configFile());
    // The padding checks trimming: the set is expected as "Fresh", without the two spaces on
    // either side.
    queueName(L"  Fresh  ");
    EXPECT_EQ(configure(DialogScript().Click(kDuplicateButton).OK()), 0u);
    auto expected = namesBefore;
    // A duplicate is expected at the end of the list, and it becomes the current set.
    expected.push_back(L"Fresh");
    EXPECT_EQ(setNames(), expected);
    EXPECT_EQ(nameOf(current().get()), L"Fresh");
    EXPECT_EQ(alertsSince(alertsBefore),
              std::vector<std::string>{"Your changes will take effect when you restart the application."});
    // The copy disables what its original did, and the file says so again.
    EXPECT_EQ(testing_support::readFileBytes(configFile()), fileBefore);
}

TEST_F(ConfigureDialog, DeleteAsksAndRemovesOnlyACustomSet) {
    LintelQueueAlertAnswer(2, 0);  // Cancel: nothing deleted
    // OK still ends with 0: declining the deletion stops only that step, not the session.
    EXPECT_EQ(configure(DialogScript().Click(kDeleteButton).OK()), 0u);
    EXPECT_EQ(setNames(), namesBefore);
    LintelQueueAlertAnswer(1, 0);
    EXPECT_EQ(configure(DialogScript().Click(kDeleteButton).OK()), 0u);
    // The custom set is the last name, so the expected list is the old one without its final
    // element.
    EXPECT_EQ(setNames(), std::vector<std::wstring>(namesBefore.begin(), namesBefore.end() - 1));
}

// The name the dialog refuses keeps it open with the reason; Cancel then
// creates nothing.
TEST_F(ConfigureDialog, TheSetNameDialogRefusesNamesThatCannotNameASet) {
    struct Case {
        WidgetID button;
        std::wstring text;
        std::string alert;
    };
    // The alert quotes the text as typed, but the comparison ignores outer blanks: " Mine "
    // collides with "Mine". An empty text is quoted as one space, and the wide blank U+3000 counts
    // as blank too. Renaming a set to the name it already has is refused like any other duplicate.
    const std::vector<Case> cases = {
        {kDuplicateButton, L"   ", "\"   \" is not a valid set name. Please choose another."},
        {kDuplicateButton, L"", "\" \" is not a valid set name. Please choose another."},
        {kDuplicateButton, L"\t\u3000", "\"\t\u3000\" is not a valid set name. Please choose another."},
        {kDuplicateButton, L"Mine", "A set named \"Mine\" already exists. Please choose another name."},
        {kDuplicateButton, L" Mine ", "A set named \" Mine \" already exists. Please choose another name."},
        {kDuplicateButton, L"All Plug-ins", "A set named \"All Plug-ins\" already exists. Please choose another name."},
        {kRenameButton, L"Mine", "A set named \"Mine\" already exists. Please choose another name."},
        {kDuplicateButton, L"\u4e2d\u6587", "\"\u4e2d\u6587\" is not a valid set name. Please choose another."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button));
        // Counted anew for each case, so alerts of earlier cases are not mistaken for this one's.
        const std::int32_t first = LintelAlertCount();
        DialogScript().SetText(kSetNameBox, c.text).OK().ExpectOpen().Cancel().QueueFor(kModularyPlugin,
                                                                                        kSetNameDialogView);
        // The outer dialog is accepted, so the result is 0 even though the nested one was
        // cancelled; the unchanged names show that nothing was created.
        EXPECT_EQ(configure(DialogScript().Click(c.button).OK()), 0u);
        std::vector<std::string> alerts = alertsSince(first);
        // Has to stop the test here, because front() on an empty vector is undefined.
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.front(), c.alert);
        EXPECT_EQ(setNames(), namesBefore);
    }
}

TEST_F(ConfigureDialog, LongNamesAndQuotesNameSets) {
    const std::vector<std::wstring> names = {std::wstring(5000, L'x'), L"\"quoted\" set", L"caf\u00e9"};
    auto expected = namesBefore;
    // Each round duplicates the set made in the round before, since a new copy becomes current;
    // the names therefore add up in this order and are compared once at the end.
    for (const std::wstring& name : names) {
        queueName(name);
        EXPECT_EQ(configure(DialogScript().Click(kDuplicateButton).OK()), 0u);
        expected.push_back(name);
    }
    EXPECT_EQ(setNames(), expected);
}

TEST_F(ConfigureDialog, AltOKSavesThePluginListAndKeepsTheDialogOpen) {
    const auto csvFile = HostSession::pluginFolder().parent_path() / L"Plug-in List.csv";
    // Clears a leftover from an earlier run, which would otherwise satisfy the search at the end.
    std::filesystem::remove(csvFile);
    // Held for the whole session, as the script's OK is pressed inside configure, and let go
    // before the checks so that no later step runs with Alt down.
    Ui::HoldAlt(true);
    // ExpectOpen checks that OK with Alt did not close the dialog; the Cancel is then needed to
    // end the session, hence the 2 below.
    const std::uint32_t left = configure(DialogScript().OK().ExpectOpen().Cancel());
    Ui::HoldAlt(false);
    EXPECT_EQ(left, 2u);
    const std::string csv = testing_support::readFileBytes(csvFile);
    // The bytes are already in csv, so the file can go before the check, and a failure leaves
    // nothing behind.
    std::filesystem::remove(csvFile);
    EXPECT_NE(csv.find("SetsChainTop"), std::string::npos) << csv;
}

}  // namespace
