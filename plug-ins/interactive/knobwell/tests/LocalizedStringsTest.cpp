// Knobwell's texts per locale: the user interface in English and German, and
// the file names of table 901, the same in every language.
#include "CreateDialogFromResource.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/TSString.h"
#include "support/OwnWindow.h"
#include "trellis/inspect/PanelWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs one host session per locale with the plug-in loaded and compares the texts that come out of
// it with a table of expected ones. Some are read off live windows, the panel's title, a button's
// tip and the options dialog, and the rest are looked up by key or action ID. All of them depend
// on the locale the session was started with, so every check sits between its start and its stop.
constexpr std::uint32_t kButtonsPanel = 0x14614;
constexpr PluginID kKnobwell{0x14601};

// The returned wstring copies the characters before the temporary from Translated is destroyed.
std::wstring translated(const char* key) { return Translated(key).GrabTString(); }

TEST(KnobwellStrings, EachLocaleGetsItsTextsAndEveryLocaleTheFileNames) {
    const struct {
        harness::Locale locale;
        const wchar_t* panel;
        const wchar_t* options;
        const wchar_t* name;
        const wchar_t* addActionTip;
        // Compared exactly, so the & that marks the access key is part of the expected text.
        const wchar_t* convert;
        const wchar_t* deleteStates;
        const wchar_t* soundOptions;
    } cases[] = {
        {harness::kEnglish, L"Buttons", L"Panel Options", L"Button Name",
         L"Add new action for selected event", L"&Convert to Button", L"Delete States", L"O&ptions:"},
        {harness::kGerman, L"Schaltflächen", L"Bedienfeldoptionen", L"Schaltflächenname",
         L"Neue Aktion für ausgewähltes Ereignis hinzufügen", L"In Schaltfläche &umwandeln",
         L"Zustände löschen", L"O&ptionen:"},
        {harness::Locale{0x01FE, 12}, L"Buttons", L"Panel Options", L"Button Name",
         L"Add new action for selected event", L"&Convert to Button", L"Delete States",
         L"O&ptions:"},  // no table of its own: English
    };
    // The checks are EXPECTs, so a wrong text in one locale still lets the others run; the
    // language printed tells them apart.
    for (const auto& c : cases) {
        harness::HostSession session({harness::HostSession::plugin(L"Knobwell.dll")}, c.locale);
        harness::Ui ui;
        // Zeroed, so a failed read compares as an empty title.
        wchar_t title[64] = {};
        GetWindowTextW(ui.ShowPanel(kButtonsPanel), title, 64);
        EXPECT_EQ(std::wstring(title), c.panel) << c.locale.language;
        EXPECT_EQ(std::wstring(ui.TipText(kButtonsPanel, 0x15913).GrabTString()), c.addActionTip)
            << c.locale.language;
        knobwell::OpenDialogFromResource(kKnobwell, 5850);
        // The dialog is looked up by its translated title, so a wrong translation shows up as no
        // window found.
        EXPECT_NE(testing_support::ownTopWindow(kTrellisPanelWindowClass, c.options), nullptr)
            << c.locale.language;
        EXPECT_EQ(translated("$$$/Panel/CmdName/FormFieldName"), c.name) << c.locale.language;
        // A literal instead of a table column, because each locale must give the same file name.
        EXPECT_EQ(translated("$$$/SampleButtonsLibary"), L"ButtonLibrary.bvnl") << c.locale.language;
        EXPECT_EQ(harness::Ui::ActionText(0x14602), c.convert) << c.locale.language;
        EXPECT_EQ(translated("$$$/Command/DeleteStates"), c.deleteStates) << c.locale.language;
        EXPECT_EQ(translated("$$$/Dialog/Behaviors/Sound/Play Options:"), c.soundOptions)
            << c.locale.language;
        EXPECT_EQ(session.Stop(), "") << c.locale.language;
    }
}

}  // namespace
