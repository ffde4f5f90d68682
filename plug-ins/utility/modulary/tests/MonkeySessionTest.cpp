// Random sessions of the Configure Plug-ins dialog ended with Cancel: the
// sets, the current set and "PlugInConfig.txt" are as before, no modal run is
// left waiting and no script is left untaken.
#include "ModularyHost.h"
#include "harness/DialogScript.h"
#include "harness/Ui.h"
#include "lintel/ErrorUtils.h"
#include "lintel/inspect/ServicesControl.h"
#include "modulary/ConfigDialogIDs.h"
#include "support/FileBytes.h"
#include "support/TestDepth.h"
#include "trellis/inspect/Dialogs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace modulary_testing;
using harness::DialogScript;

struct MonkeySession : ModularyHost {
    // What the sets are: each name with the plug-ins it disables.
    static std::vector<std::pair<std::wstring, std::vector<PluginID>>> sets() {
        std::vector<std::pair<std::wstring, std::vector<PluginID>>> all;
        for (std::int32_t n = 0; n < list()->Count(); ++n) all.emplace_back(nameOf(set(n).get()), disabledIn(set(n).get()));
        return all;
    }
};

TEST_F(MonkeySession, CancelUndoesWhateverTheUserDid) {
    currentMineWithoutTop();
    createSet(L"Other");
    ASSERT_EQ(exported<WriteConfigFileProc>("ModularyWriteConfigFile")(), 0u);
    const auto config = session->roamingFolder() / L"PlugInConfig.txt";
    const std::string fileBefore = testing_support::readFileBytes(config);
    const auto before = sets();
    const std::int32_t currentBefore = list()->GetCurrentIndex();

    const int kSteps = testing_support::testDepth(200, 2000);
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        DialogScript script;
        int names = 0;
        int infoScripts = 0;
        for (int step = 0; step < kSteps; ++step) {
            switch (pick(7)) {
            case 0: {  // Duplicate, and the set-name dialog answered one way or another
                script.Click(kDuplicateButton);
                DialogScript nested;
                switch (pick(3)) {
                case 0:
                    nested.SetText(kSetNameBox, L"Monkey " + std::to_wstring(seed) + L"." + std::to_wstring(++names)).OK();
                    break;
                case 1:
                    nested.SetText(kSetNameBox, L"  ").OK().ExpectOpen().Cancel();
                    break;
                default:
                    nested.Cancel();
                }
                nested.QueueFor(kModularyPlugin, kSetNameDialogView);
                break;
            }
            case 1:
                LintelQueueAlertAnswer(static_cast<std::int16_t>(1 + pick(2)), 0);
                script.Click(kDeleteButton);
                break;
            case 2:
                script.Choose(kSetDropDown, pick(8));
                break;
            case 3:
                script.SelectRows(kPluginList, {pick(6)});
                break;
            case 4:
                script.Click(kFilterBoxes[static_cast<std::size_t>(pick(6))]);
                break;
            case 5:
                script.SelectRows(kPluginList, {});
                break;
            default:  // Show Info opens the information dialog only while a row is selected
                script.Click(kShowInfoButton);
                DialogScript().OK().QueueFor(kModularyPlugin, kPluginInfoDialogView);
                ++infoScripts;
            }
        }
        script.Cancel().QueueFor(kModularyPlugin, kConfigureDialogView);
        EXPECT_TRUE(harness::Ui::InvokeAction(kConfigurePluginsAction));
        EXPECT_EQ(LintelGlobalErrorCode(), 2u);
        TSSetGlobalErrorCode(kSuccess);
        // Only scripts of information dialogs that never opened are left.
        EXPECT_LE(harness::PendingDialogScripts(), infoScripts);
        TrellisClearDialogScripts();
        EXPECT_EQ(harness::OpenDialogCount(), 0);
        EXPECT_EQ(sets(), before);
        EXPECT_EQ(list()->GetCurrentIndex(), currentBefore);
        EXPECT_EQ(testing_support::readFileBytes(config), fileBefore);
    }
}

}  // namespace
