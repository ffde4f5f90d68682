// The plug-in information dialog: what its fields show of a sample plug-in,
// "N/A" without one, and Show Info opening it for the selected row.
#include "ModularyHost.h"
#include "harness/DialogScript.h"
#include "harness/Ui.h"
#include "lintel/ErrorUtils.h"
#include "lintel/inspect/HostControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "modulary/ConfigDialogIDs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace modulary_testing;
using harness::DialogScript;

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
    EXPECT_NE(path.find(L"SetsChainTop.dll"), std::wstring::npos) << path;
}

// The host's error texts of a plug-in, third first, empty ones left out.
TEST_F(PluginInfo, ErrorsShowTheLastTextFirstAndLeaveEmptyOnesOut) {
    struct Case {
        std::vector<const char*> given;
        std::wstring expected;
    };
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
    for (const WidgetID widget : {kInfoDependenciesField, kInfoClientsField, kInfoErrorsField})
        EXPECT_EQ(field(kInvalidPlugin, widget), L"") << widget;
    wchar_t text[8] = L"";
    EXPECT_EQ(exported<PluginInfoFieldProc>("ModularyPluginInfoField")(kChainTop.Get(), kPluginList, text, 8), kFalse);
}

TEST_F(PluginInfo, ShowInfoOpensTheDialogForTheSelectedRowAndWaitsForIt) {
    DialogScript().OK().QueueFor(kModularyPlugin, kPluginInfoDialogView);
    DialogScript()
        .SelectRows(kPluginList, {0})
        .Click(kShowInfoButton)
        .ExpectOpen()
        .Cancel()
        .QueueFor(kModularyPlugin, kConfigureDialogView);
    EXPECT_TRUE(harness::Ui::InvokeAction(kConfigurePluginsAction));
    EXPECT_EQ(LintelGlobalErrorCode(), 2u);
    TSSetGlobalErrorCode(kSuccess);
    // The information dialog's script was taken: it opened, and closed before Cancel.
}

}  // namespace
