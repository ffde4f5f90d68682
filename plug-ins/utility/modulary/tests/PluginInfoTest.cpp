// The plug-in information dialog: what its fields show of a sample plug-in,
// "N/A" without one, the path drawn in lines broken after its separators,
// and Show Info opening it for the selected row.
#include "FilePathLineBreaker.h"
#include "ModularyHost.h"
#include "harness/DialogScript.h"
#include "harness/Ui.h"
#include "lintel/ErrorUtils.h"
#include "lintel/Product.h"
#include "lintel/inspect/DrawingControl.h"
#include "lintel/inspect/HostControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "modulary/ConfigDialogIDs.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IEventHandler.h"
#include "trellis/IPanelControlData.h"
#include "trellis/StaticTextLineBreaker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace modulary_testing;
using harness::DialogScript;

// Checks the information dialog at three levels: field texts read through a test export, the path
// field drawn into a recording port, and the dialog opened by scripts from the configure dialog.
// Each test starts with the set "Mine" current and the chain's top disabled in it, which the field
// expectations rely on. TearDown looks for leftover scripts and open dialogs before the base class
// stops the session, so a test has to use up each script it queues and close what it opens.
struct PluginInfo : ModularyHost {
    void SetUp() override {
        ModularyHost::SetUp();
        currentMineWithoutTop();
    }
    void TearDown() override {
        EXPECT_EQ(harness::PendingDialogScripts(), 0);
        EXPECT_EQ(harness::OpenDialogCount(), 0);
        ModularyHost::TearDown();
    }
    static std::wstring field(PluginID id, WidgetID widget) {
        // The question mark matches no expected value, so an export that writes nothing cannot
        // pass for an empty field.
        wchar_t text[512] = L"?";
        EXPECT_TRUE(exported<PluginInfoFieldProc>("ModularyPluginInfoField")(id.Get(), static_cast<std::int32_t>(widget),
                                                                             text, 512));
        return text;
    }
};

TEST_F(PluginInfo, FieldsShowWhatTheRepositoryAndTheCurrentSetKnow) {
    const std::wstring noErrors = L"No errors occurred while registering or loading this plug-in";
    struct Case {
        PluginID id;
        WidgetID widget;
        std::wstring expected;
    };
    // The prefix is the plug-in ID without its low eight bits, in lowercase hex without padding:
    // 0xFD0201 gives 0xfd02 and 0x30001 gives 0x300. Enabled and Active differ for the top: "Mine"
    // turned it off after launch, while the running session still has it loaded.
    const Case cases[] = {
        {kChainTop, kInfoNameField, L"SetsChainTop"},
        {kChainTop, kInfoPrefixField, L"0xfd02"},
        {kChainTop, kInfoFormatVersionField, L"1.0"},
        {kChainTop, kInfoRequiredField, L"No"},
        {kChainTop, kInfoTolvoField, L"No"},
        // "Mine" disables the top; the middle stays enabled.
        {kChainTop, kInfoEnabledField, L"No"},
        {kChainMiddle, kInfoEnabledField, L"Yes"},
        {kChainTop, kInfoActiveField, L"Yes"},
        {kChainTop, kInfoDependenciesField, L"SetsChainMiddle"},
        {kChainTop, kInfoClientsField, L""},
        {kChainMiddle, kInfoClientsField, L"SetsChainTop"},
        {kChainTop, kInfoErrorsField, noErrors},
        {kTolvoSample, kInfoTolvoField, L"Yes"},
        {kTolvoSample, kInfoPrefixField, L"0x300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id.Get()) + " " + std::to_string(c.widget));
        EXPECT_EQ(field(c.id, c.widget), c.expected);
    }
    const std::wstring path = field(kChainTop, kInfoPathField);
    // Only the file name is compared, since the folder depends on where the build put the plug-in.
    EXPECT_NE(path.find(L"SetsChainTop.dll"), std::wstring::npos) << path;
}

// The host's error texts of a plug-in, third first, empty ones left out.
TEST_F(PluginInfo, ErrorsShowTheLastTextFirstAndLeaveEmptyOnesOut) {
    struct Case {
        std::vector<const char*> given;
        std::wstring expected;
    };
    // The texts are joined by a comma without a space. All cases run in one session, so each call
    // must replace the texts of the one before: the third case expects "second" alone, although
    // the second case had given "third".
    const Case cases[] = {
        {{"first", "second", "third"}, L"third,second,first"},
        {{"first", "", "third"}, L"third,first"},
        {{"", "second"}, L"second"},
        {{}, L"No errors occurred while registering or loading this plug-in"},
    };
    for (const Case& c : cases) {
        LintelGivePluginErrorTexts(kChainTop.Get(), c.given.data(), static_cast<std::int32_t>(c.given.size()));
        EXPECT_EQ(field(kChainTop, kInfoErrorsField), c.expected) << c.given.size();
    }
}

TEST_F(PluginInfo, WithoutAPluginEveryValueIsNotAvailableAndTheListsAreEmpty) {
    for (const WidgetID widget : {kInfoNameField, kInfoCopyrightField, kInfoPathField, kInfoVersionField,
                                  kInfoFormatVersionField, kInfoCompatibilityField, kInfoPrefixField,
                                  kInfoRequiredField, kInfoTolvoField, kInfoEnabledField, kInfoActiveField})
        EXPECT_EQ(field(kInvalidPlugin, widget), L"N/A") << widget;
    // Without a plug-in the errors field is empty too; the "No errors occurred" sentence needs a
    // valid one.
    for (const WidgetID widget : {kInfoDependenciesField, kInfoClientsField, kInfoErrorsField})
        EXPECT_EQ(field(kInvalidPlugin, widget), L"") << widget;
    wchar_t text[8] = L"";
    // The plug-in list belongs to the configure dialog, so the export has no field for it and
    // returns kFalse even for a valid plug-in.
    EXPECT_EQ(exported<PluginInfoFieldProc>("ModularyPluginInfoField")(kChainTop.Get(), kPluginList, text, 8), kFalse);
}

// The path field is a static text, not an edit: drawn, it shows the path in
// the lines its breaker makes for the field's width, each below the last.
TEST_F(PluginInfo, ThePathFieldDrawsThePathInLinesBrokenAfterItsSeparators) {
    const InterfacePtr<IDialogMgr> dialogs(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
    ASSERT_TRUE(dialogs);
    const RsrcSpec spec{Product::GetLocale(), kModularyPlugin, kViewResourceType, kPluginInfoDialogView, kTrue};
    const InterfacePtr<IDialog> dialog(dialogs->CreateNewDialog(spec, 1, kTrue, kTrue));
    ASSERT_TRUE(dialog);
    dialog->Open(0);
    const InterfacePtr<IPanelControlData> children(dialog, IPanelControlData::kDefaultIID);
    ITSUnknown* field = children ? children->FindWidget(kInfoPathField) : nullptr;
    const InterfacePtr<ITextControlData> text(field, ITextControlData::kDefaultIID);
    const InterfacePtr<IControlView> view(field, IControlView::kDefaultIID);
    const InterfacePtr<IEventHandler> handler(field, IEventHandler::kDefaultIID);
    ASSERT_TRUE(text && view && handler);
    EXPECT_FALSE(handler->WantsFocus()) << "a static text takes no typing";
    // The frame's width is the one measure used throughout: for the bitmap, for the breaker's
    // expected lines and for the check that drawn lines fit.
    const double width = view->GetFrame().right - view->GetFrame().left;

    const std::wstring breaks = L" :\\";
    // The name without a break character is 102 characters long (8 + 90 + 4), so it can only be
    // cut at the width, and its lines are exempt from the separator check.
    const struct {
        const char* what;
        std::wstring path;
        bool endsAtSeparators;
    } cases[] = {
        {"a deep path",
         L"C:\\Program Files\\Brivane\\Plug-Ins\\Utility\\A folder with a rather long name\\Modulary.dll",
         true},
        {"a name with no break character, cut where the width ends", L"Modulary" + std::wstring(90, L'x') + L".dll",
         false},
        {"a short path", L"C:\\Modulary.dll", true},
        {"a long name whose only break characters are its spaces",
         L"A folder whose name holds many words and no other separator at all in it, Modulary.dll", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text->SetString(TSString(c.path.c_str()), kFalse, kFalse);
        const InterfacePtr<IGraphicsPort> bitmap(LintelNewBitmapPort(static_cast<std::int32_t>(width), 40));
        // The recording port wraps the bitmap port and logs the drawing calls, so the test reads
        // text and positions instead of pixels.
        const InterfacePtr<IGraphicsPort> port(LintelNewRecordingPort(bitmap.get()));
        view->Draw(port.get());
        // The first call, without a buffer, returns the log's length; the extra character leaves
        // room for the terminator when the second call fills it.
        std::string log(static_cast<std::size_t>(LintelRecordingPortLog(port.get(), nullptr, 0)) + 1, '\0');
        LintelRecordingPortLog(port.get(), log.data(), static_cast<std::int32_t>(log.size()));

        // Each line shown, and the device height its text starts at.
        std::vector<std::wstring> shown;
        std::vector<double> baselines;
        // Going through c_str() ends the stream at the first null, so the spare room at the end of
        // the buffer is not parsed as a line.
        std::istringstream lines(log.c_str());
        double lastY = 0;
        // A "moveto" entry gives the device position after its arrow, and the next "show" entry
        // takes that height. Only y is kept, as the lines are compared by height alone.
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("moveto ", 0) == 0) {
                double x = 0;
                std::istringstream(line.substr(line.find("-> ") + 3)) >> x >> lastY;
            } else if (line.rfind("show \"", 0) == 0) {
                // Six characters of `show "` come off the front and the closing quote off the end:
                // `show "C:\"` has 10 characters, so 10 - 7 leaves the 3 of `C:\`.
                const std::string utf8 = line.substr(6, line.size() - 7);
                // Widening byte by byte is right only for ASCII, which holds for the paths in the
                // table; a path with other letters would need real UTF-8 decoding here.
                shown.emplace_back(utf8.begin(), utf8.end());
                baselines.push_back(lastY);
            }
        }
        const InterfacePtr<ILineBreaker> breaker(field, ILineBreaker::kDefaultIID);
        ASSERT_TRUE(breaker);
        // The field's own breaker is run again on the same path and width, so the drawing is
        // compared with its lines and not with fixed text that would depend on the font.
        breaker->BreakLines(TSString(c.path.c_str()), width);
        std::vector<std::wstring> expected;
        for (std::int32_t n = 0; n < breaker->CountLines(); ++n)
            if (const std::wstring line = wide(breaker->GetLine(n, nullptr, nullptr)); !line.empty())
                expected.push_back(line);
        EXPECT_EQ(shown, expected);
        std::wstring joined;
        for (const auto& piece : shown) joined += piece;
        EXPECT_EQ(joined, c.path) << "every character shown once, in order";
        // Device y grows downwards, so a larger value means a lower line.
        for (std::size_t n = 1; n < baselines.size(); ++n) EXPECT_GT(baselines[n], baselines[n - 1]) << n;
        // The last line is left out. Writing the bound as n + 1 < size also keeps it right when
        // nothing was shown, where size() - 1 would wrap around.
        for (std::size_t n = 0; n + 1 < shown.size(); ++n) {
            const auto size = StaticTextLineBreaker::MeasureInInterfaceFont(shown[n]);
            EXPECT_LE(size.first, width) << n;
        }
        if (c.endsAtSeparators) {
            for (std::size_t n = 0; n + 1 < shown.size(); ++n)
                EXPECT_NE(breaks.find(shown[n].back()), std::wstring::npos) << n;
        }
    }
    // Guards the loops above: if the deep path fitted on one line, they would have no line to
    // check.
    EXPECT_GT(modulary::BreakPathLines(cases[0].path, width, breaks, modulary::InterfaceFontMeasure()).size(), 1u)
        << "the deep path takes more than one line";
    // TearDown expects no dialog to be open.
    dialog->Close();
}

TEST_F(PluginInfo, ShowInfoOpensTheDialogForTheSelectedRowAndWaitsForIt) {
    // Queued before the configure dialog runs, because that dialog's script clicks Show Info and
    // the nested dialog needs its answer ready by then.
    DialogScript().OK().QueueFor(kModularyPlugin, kPluginInfoDialogView);
    // ExpectOpen comes after the click to check that the configure dialog is still there once the
    // information dialog has closed.
    DialogScript()
        .SelectRows(kPluginList, {0})
        .Click(kShowInfoButton)
        .ExpectOpen()
        .Cancel()
        .QueueFor(kModularyPlugin, kConfigureDialogView);
    EXPECT_TRUE(harness::Ui::InvokeAction(kConfigurePluginsAction));
    // Cancel leaves 2 as the global error code; it is set back to success so that it does not
    // outlast this test's check.
    EXPECT_EQ(LintelGlobalErrorCode(), 2u);
    TSSetGlobalErrorCode(kSuccess);
    // The information dialog's script was taken: it opened, and closed before Cancel.
}

}  // namespace
