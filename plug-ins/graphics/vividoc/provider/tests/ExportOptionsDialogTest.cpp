// The full user interface: the export-options dialog of the export feature's
// user-interface plug-in shows the session's page range, and what the user
// confirms there becomes the session's and picks the pages; a cancel leaves
// everything as it was.
#include "ExportProviderFixture.h"
#include "exportui/ExportOptionsIDs.h"
#include "harness/DialogScript.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IExportPageRange.h"
#include "lintel/SessionPreferences.h"
#include "vividoc_settings/VividocIDs.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc_testing;

class ExportOptionsDialogTest : public ExportProviderTest {
protected:
    void SetUp() override {
        VividocHostTest::SetUp();
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{
            harness::HostSession::plugin(L"Vividoc.dll"), harness::HostSession::plugin(L"ExportOptionsUI.dll")});
        ASSERT_EQ(vividoc().state, kLintelPluginStarted) << vividoc().error;
    }
    void TearDown() override {
        EXPECT_EQ(harness::PendingDialogScripts(), 0) << "every queued run took place";
        EXPECT_EQ(harness::OpenDialogCount(), 0);
        ExportProviderTest::TearDown();
    }

    // The range the session keeps for the format: kind, then text.
    static std::pair<std::int32_t, std::string> sessionRange(bool swf = true) {
        const InterfacePtr<IExportPageRange> range(static_cast<IExportPageRange*>(
            QuerySessionPreferences(swf ? vividoc::kSWFExportPageRangeIID : vividoc::kYRFExportPageRangeIID)));
        if (!range) return {-1, ""};
        return {range->GetRangeKind(), ToUTF8(range->GetRangeText())};
    }
};

// Confirmed as shown, the session's range picks the pages; a range typed in
// the dialog replaces it, and an empty one stands for all pages.
TEST_F(ExportOptionsDialogTest, TheConfirmedRangeBecomesTheSessionsAndPicksThePages) {
    IDataBase* document = build(3);
    struct Case {
        const wchar_t* typed;  // null: confirmed as shown
        std::int32_t pages;
        std::pair<std::int32_t, std::string> stored;
    };
    const Case cases[] = {
        {nullptr, 2, {1, "1-2"}},
        {L"3", 1, {1, "3"}},
        {L"", 3, {0, ""}},
    };
    for (const Case& c : cases) {
        setSessionRange(1, L"1-2");
        harness::DialogScript script;
        if (c.typed) script.SetText(exportui::kPageRangeWidget, c.typed);
        script.OK().QueueFor(exportui::kExportUIPlugin, exportui::kSWFOptionsView);
        const ExportOutcome outcome = exportTo(document, "SWF", file(L"dialog.swf"), 2);
        EXPECT_EQ(outcome.result, 0u);
        EXPECT_TRUE(outcome.fileExists);
        EXPECT_TRUE(outcome.errorAlerts.empty());
        ASSERT_EQ(outcome.checks.size(), 1u);
        EXPECT_EQ(outcome.checks[0].itemCount, c.pages);
        EXPECT_EQ(sessionRange(), c.stored);
        std::filesystem::remove(file(L"dialog.swf"));
    }
}

// A cancel stops the export silently: no check, no file, no alert, and the
// session keeps its range; a range the document cannot resolve is stored as
// confirmed and then refused with the host's text.
TEST_F(ExportOptionsDialogTest, ACancelLeavesNothingAndAnUnknownRangeIsRefused) {
    IDataBase* document = build(2);
    setSessionRange(1, L"2");
    harness::DialogScript().SetText(exportui::kPageRangeWidget, L"1").Cancel().QueueFor(
        exportui::kExportUIPlugin, exportui::kSWFOptionsView);
    ExportOutcome outcome = exportTo(document, "SWF", file(L"cancelled.swf"), 2);
    EXPECT_EQ(outcome.errorCode, 2u);
    EXPECT_TRUE(outcome.checks.empty());
    EXPECT_FALSE(outcome.fileExists);
    EXPECT_TRUE(outcome.errorAlerts.empty());
    EXPECT_EQ(sessionRange(), (std::pair<std::int32_t, std::string>{1, "2"}));

    harness::DialogScript().SetText(exportui::kPageRangeWidget, L"7").OK().QueueFor(
        exportui::kExportUIPlugin, exportui::kSWFOptionsView);
    outcome = exportTo(document, "SWF", file(L"unknown.swf"), 2);
    EXPECT_EQ(outcome.errorCode, 30481u);
    EXPECT_TRUE(outcome.checks.empty());
    EXPECT_FALSE(outcome.fileExists);
    const std::string text = ToUTF8(ErrorUtils::TSGetErrorString(ErrorCode(30481)));
    EXPECT_EQ(outcome.errorAlerts, text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text});
    EXPECT_EQ(sessionRange(), (std::pair<std::int32_t, std::string>{1, "7"}));
}

// The YRF export opens its own view and stores its own range; the SWF range
// stays as it was.
TEST_F(ExportOptionsDialogTest, TheYRFExportHasItsOwnDialogAndRange) {
    IDataBase* document = build(2);
    setSessionRange(0, L"");
    setSessionRange(0, L"", false);
    harness::DialogScript().SetText(exportui::kPageRangeWidget, L"2").OK().QueueFor(
        exportui::kExportUIPlugin, exportui::kYRFOptionsView);
    const ExportOutcome outcome = exportTo(document, "PackagedYRF", file(L"dialog.yrf"), 2);
    ASSERT_EQ(outcome.checks.size(), 1u);
    EXPECT_EQ(outcome.checks[0].itemCount, 1);
    EXPECT_EQ(sessionRange(false), (std::pair<std::int32_t, std::string>{1, "2"}));
    EXPECT_EQ(sessionRange(), (std::pair<std::int32_t, std::string>{0, ""}));
}

}  // namespace
