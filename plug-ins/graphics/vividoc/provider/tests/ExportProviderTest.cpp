// The export provider from the host's side: its formats, where the settings
// and pages come from, the host's check, the blend-space and class-code warnings, and how
// a failure before the export reaches the user and a script.
#include "ExportProviderFixture.h"
#include "SettingsTesting.h"
#include "lintel/ErrorUtils.h"
#include "support/FileBytes.h"
#include "vividoc_settings/ISWFExportPreferences.h"
#include "vividoc_settings/IYRFExportPreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace vividoc_testing;

// Compared whole with the alert's text, so any change of wording, spacing or punctuation in the
// product's message fails the tests that use it.
constexpr const char* kBlendWarning = "This document was created using the CMYK blend space. SWF and YRF "
                                      "files use RGB for their color space. To "
                                      "avoid color changes, click Cancel, and choose Edit > Transparency "
                                      "Blend Space > Document RGB. Select OK to "
                                      "continue.";

using ExportFormatsTest = ExportProviderTest;

// The rows at -1 and 2 lie just outside the two valid indexes and must give an empty name rather
// than an error. Names match exactly: "swf" in lower case and the short "YRF" are refused, and a
// refused name has an empty extension and a script ID of zero.
TEST_F(ExportFormatsTest, NamesExtensionsAndScriptIDsComeFromTheTable) {
    const InterfacePtr<IExportProvider> formats = provider();
    ASSERT_TRUE(formats);
    EXPECT_EQ(formats->CountFormats(), 2);
    struct Row {
        std::int32_t index;
        const char* name;
    };
    for (const Row& row : {Row{-1, ""}, Row{0, "PackagedYRF"}, Row{1, "SWF"}, Row{2, ""}}) {
        const TSString name = formats->GetNthFormatName(row.index);
        EXPECT_EQ(ToUTF8(name), row.name) << row.index;
        EXPECT_EQ(name.IsTranslatable(), kFalse) << row.index;
    }
    struct Format {
        const wchar_t* name;
        bool known;
        const char* extension;
        std::uint32_t scriptID;
    };
    for (const Format& format :
         {Format{L"SWF", true, "swf", 0x65737766}, Format{L"PackagedYRF", true, "yrf", 0x65797266},
          Format{L"swf", false, "", 0}, Format{L"YRF", false, "", 0}, Format{L"", false, "", 0}}) {
        const TSString name(format.name);
        EXPECT_EQ(formats->CanExportThisFormat(nullptr, nullptr, name), format.known ? kTrue : kFalse)
            << ToUTF8(name);
        EXPECT_EQ(ToUTF8(formats->GetExtension(name)), format.extension) << ToUTF8(name);
        EXPECT_EQ(formats->GetFormatScriptID(name).Get(), format.scriptID) << ToUTF8(name);
    }
}

// Calls the provider directly, without exportTo, so the check count is compared by hand. A format
// the provider does not know must be turned away before the host's check and must leave the global
// error code at zero.
TEST_F(ExportFormatsTest, AnUnknownFormatDoesNothing) {
    IDataBase* document = build(1);
    const InterfacePtr<IExportProvider> formats = provider();
    const std::int32_t checks = LintelExportCheckCount();
    formats->ExportToStream(nullptr, document, nullptr, TSString(L"PDF"), 1);
    EXPECT_EQ(LintelExportCheckCount(), checks);
    EXPECT_EQ(LintelGlobalErrorCode(), 0u);
}

using ExportSettingsTest = ExportProviderTest;

// What the check is given follows the format, the flags and the preferences.
TEST_F(ExportSettingsTest, TheCheckIsFilledFromFormatFlagsAndPreferences) {
    IDataBase* document = build(3);
    // Switched on for all three rows, so that the PackagedYRF row also shows that this SWF
    // preference does not reach the other format's check set.
    sessionPreferences<ISWFExportPreferences>()->SetIncludeButtons(kTrue);
    struct Case {
        const char* format;
        std::int32_t uiFlags;
        std::int32_t kind;
        std::int32_t uiSetting;
        std::uint32_t checkSet;
    };
    // UI flags of 0 arrive in the check as setting 0, and flags of 1 as -1. The two check sets
    // differ by 0x80, which is present only for SWF with buttons included.
    for (const Case& c :
         {Case{"SWF", 0, 7, 0, 0x794}, Case{"SWF", 1, 7, -1, 0x794}, Case{"PackagedYRF", 1, 8, -1, 0x714}}) {
        const ExportOutcome outcome = exportTo(document, c.format, file(L"checked.out"), c.uiFlags);
        ASSERT_EQ(outcome.checks.size(), 1u) << c.format;
        const LintelExportCheckRecord& check = outcome.checks[0];
        EXPECT_EQ(check.kind, c.kind) << c.format;
        EXPECT_EQ(check.uiSetting, c.uiSetting) << c.format;
        EXPECT_EQ(check.checkSet, c.checkSet) << c.format;
        EXPECT_EQ(check.options, 0x340007u);
        EXPECT_EQ(check.messageNumber, 4);
        EXPECT_STREQ(check.messageKey, "kVividoc_DCSFoundError");
        EXPECT_EQ(check.hasPreferences, 1);
        EXPECT_EQ(check.hasResultHolder, 1);
        EXPECT_EQ(check.itemCount, 3) << "one item on each page";
        EXPECT_EQ(check.exportHelpersHeld, 1);
    }
    // The same SWF export with buttons off drops 0x80 from the set, 0x794 becoming 0x714, so the
    // bit follows the preference and not just the format.
    sessionPreferences<ISWFExportPreferences>()->SetIncludeButtons(kFalse);
    EXPECT_EQ(exportTo(document, "SWF", file(L"checked.out"), 0).checks.at(0).checkSet, 0x714u);
}

TEST_F(ExportSettingsTest, TheSessionPageRangeChoosesThePagesChecked) {
    IDataBase* document = build(4);
    struct Case {
        std::int32_t kind;
        const wchar_t* text;
        std::int32_t items;
    };
    // Each page built here holds one item, so the item count equals the number of pages chosen.
    // Kind 0 takes all four pages and ignores the text "2"; kind 1 reads the text, where "4, 1"
    // shows that pages may be listed out of order.
    for (const Case& c : {Case{0, L"2", 4}, Case{1, L"2-3", 2}, Case{1, L"4, 1", 2}, Case{1, L"3", 1}}) {
        setSessionRange(c.kind, c.text);
        const ExportOutcome outcome = exportTo(document, "SWF", file(L"range.swf"), 0);
        ASSERT_EQ(outcome.checks.size(), 1u);
        EXPECT_EQ(outcome.checks[0].itemCount, c.items) << c.kind;
    }
}

// A failure before the export shows the host's text once and stays in the
// global error code, so a script that exported sees it; no file is left.
TEST_F(ExportSettingsTest, RangeFailuresAreShownAndKeptInTheErrorCode) {
    IDataBase* document = build(2);
    struct Case {
        std::int32_t kind;
        const wchar_t* text;
        std::uint32_t code;
    };
    // In a document of two pages, "7" names no page and "2-1" runs backwards; both give 30481. A
    // blank text under kind 1 and the unknown kind 5 end in the general code 1 instead.
    for (const Case& c :
         {Case{1, L"7", 30481}, Case{1, L"2-1", 30481}, Case{1, L"   ", 1}, Case{5, L"", 1}}) {
        setSessionRange(c.kind, c.text);
        const ExportOutcome outcome = exportTo(document, "SWF", file(L"failed.swf"), 0);
        EXPECT_EQ(outcome.result, c.code);
        EXPECT_EQ(outcome.errorCode, c.code);
        EXPECT_TRUE(outcome.checks.empty());
        EXPECT_FALSE(outcome.fileExists);
        // The expected text comes from the host itself, so the test does not depend on its
        // wording. A code for which the host has no text is expected to bring no alert.
        const std::string text = ToUTF8(ErrorUtils::TSGetErrorString(ErrorCode(c.code)));
        EXPECT_EQ(outcome.errorAlerts,
                  text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text});
    }
}

// With the full user interface the options dialog collects the pages; a host
// that cannot make the dialog leaves the list empty and the export goes on
// with no pages, as the exporter decides.
TEST_F(ExportSettingsTest, WithoutTheOptionsDialogTheExportGoesOnWithNoPages) {
    IDataBase* document = build(2);
    const ExportOutcome outcome = exportTo(document, "SWF", file(L"nodialog.swf"), 2);
    ASSERT_EQ(outcome.checks.size(), 1u);
    EXPECT_EQ(outcome.checks[0].itemCount, 0);
    // Either result is accepted here; what must hold is that a file exists exactly when the export
    // reports success.
    EXPECT_EQ(outcome.fileExists, outcome.result == 0);
}

using ExportChecksTest = ExportProviderTest;

TEST_F(ExportChecksTest, TheBlendSpaceWarningAppearsOnlyWhenItMatters) {
    struct Case {
        const char* blendSpace;
        bool transparent;
        std::int32_t uiFlags;
        bool warned;
    };
    // The first row meets all the conditions for a warning: CMYK blend space, an item that needs
    // flattening, and UI flags of 1. Each later row changes one of them, and that alone must
    // silence the warning.
    for (const Case& c : {Case{"cmyk", true, 1, true}, Case{"cmyk", true, 0, false},
                          Case{"rgb", true, 1, false}, Case{"cmyk", false, 1, false}}) {
        IDataBase* document = build(2, c.transparent, c.blendSpace);
        const ExportOutcome outcome = exportTo(document, "SWF", file(L"blend.swf"), c.uiFlags);
        ASSERT_EQ(outcome.checks.size(), 1u);
        // Only the first page's item is built as transparent, so one item is marked even though
        // the document has two pages.
        EXPECT_EQ(outcome.checks[0].markedCount, c.transparent ? 1 : 0);
        EXPECT_EQ(outcome.warningAlerts,
                  c.warned ? std::vector<std::string>{kBlendWarning} : std::vector<std::string>{})
            << c.blendSpace << " " << c.uiFlags;
    }
}

TEST_F(ExportChecksTest, CancellingTheWarningOrTheCheckLeavesNoFileAndNoError) {
    IDataBase* document = build(2, true, "cmyk");
    // Answer 3 cancels the warning. The export then ends with result 2, the code for a cancel,
    // which brings no error alert.
    session_->QueueAlertAnswer(3);
    ExportOutcome outcome = exportTo(document, "SWF", file(L"cancelled.swf"), 1);
    EXPECT_EQ(outcome.warningAlerts.size(), 1u);
    EXPECT_TRUE(outcome.errorAlerts.empty());
    EXPECT_FALSE(outcome.fileExists);
    EXPECT_EQ(outcome.result, 2u);

    // The document and flags would earn the blend-space warning again, but a stopped check ends
    // the export before it, so the warning list stays empty.
    session_->QueueCheckStop(true);
    outcome = exportTo(document, "SWF", file(L"stopped.swf"), 1);
    EXPECT_EQ(outcome.checks.at(0).stopped, 1);
    EXPECT_TRUE(outcome.warningAlerts.empty());
    EXPECT_TRUE(outcome.errorAlerts.empty());
    EXPECT_FALSE(outcome.fileExists);
    EXPECT_EQ(outcome.result, 2u);
}

// The second argument of the queued answer ticks the box that silences the warning. The first
// export still shows it once; the second, with the same document and flags, must show nothing.
TEST_F(ExportChecksTest, DontShowAgainSilencesLaterWarnings) {
    IDataBase* document = build(1, true, "cmyk");
    session_->QueueAlertAnswer(1, true);
    EXPECT_EQ(exportTo(document, "SWF", file(L"first.swf"), 1).warningAlerts.size(), 1u);
    EXPECT_TRUE(exportTo(document, "SWF", file(L"second.swf"), 1).warningAlerts.empty());
}

// The same document is exported twice with only the flattening preference changed, so the silence
// of the first export comes from that preference and not from the document.
TEST_F(ExportChecksTest, AYRFExportWithoutFlatteningIsNeverWarned) {
    IDataBase* document = build(1, true, "cmyk");
    sessionPreferences<IYRFExportPreferences>()->SetFlattenTransparency(0);
    EXPECT_TRUE(exportTo(document, "PackagedYRF", file(L"plain.yrf"), 1).warningAlerts.empty());
    sessionPreferences<IYRFExportPreferences>()->SetFlattenTransparency(1);
    EXPECT_EQ(exportTo(document, "PackagedYRF", file(L"flat.yrf"), 1).warningAlerts,
              std::vector<std::string>{kBlendWarning});
}

// A class-code file in the presets folder that only starts like a unit: the
// export warns as it warns of the blend space, and still writes the movie.
TEST_F(ExportChecksTest, ADamagedClassCodeFileIsWarnedOfAndTheMovieIsWritten) {
    const auto folder = session_->presetsFolder() / L"Sparvel Export";
    std::filesystem::create_directories(folder);
    // The length of 6 is given because the bytes contain zeros; without it the string would end at
    // the first zero and the file would hold a single byte.
    for (const wchar_t* name : {L"StopOnly.abc", L"BVSWFFile.abc"})
        testing_support::writeFileBytes(folder / name, std::string("\x10\x00\x2E\x00\x00\x00", 6));
    IDataBase* document = build(1);
    const ExportOutcome outcome = exportTo(document, "SWF", file(L"damaged.swf"), 0);
    EXPECT_EQ(outcome.result, 0u);
    EXPECT_TRUE(outcome.fileExists);
    // Both files are damaged, yet one warning is expected for the whole export. It appears with UI
    // flags of 0, where the blend-space warning stays silent.
    ASSERT_EQ(outcome.warningAlerts.size(), 1u);
    EXPECT_NE(
        outcome.warningAlerts[0].find("in the presets folder is damaged, so the movie uses the built-in "
                                      "class code."),
        std::string::npos)
        << outcome.warningAlerts[0];
}

TEST_F(ExportChecksTest, WholeSpreadsCheckEveryPageOfTheirSpreads) {
    IDataBase* document =
        buildText(R"({"hostdoc": 1, "name": "Spreads", "paints": {"Red": {"rgb": [1, 0, 0]}},
      "pages": [
        {"uid": 10, "name": "1", "bounds": [0, 0, 100, 100], "items": [{"uid": 100, "rect": [0, 0, 5, 5], "fill": "Red"}]},
        {"uid": 11, "name": "2", "bounds": [0, 0, 100, 100], "items": [{"uid": 101, "rect": [0, 0, 5, 5], "fill": "Red"}]},
        {"uid": 12, "name": "3", "bounds": [100, 0, 200, 100], "items": [{"uid": 102, "rect": [0, 0, 5, 5], "fill": "Red"}]}],
      "spreads": [{"uid": 1, "pages": [10]}, {"uid": 2, "pages": [11, 12]}]})");
    // Range "2" names the page with uid 11, which shares its spread with uid 12. With reader
    // spreads on, the check therefore covers both pages and counts two items; with them off and
    // the range unchanged, it counts one.
    setSessionRange(1, L"2");
    sessionPreferences<ISWFExportPreferences>()->SetReaderSpreads(kTrue);
    ExportOutcome outcome = exportTo(document, "SWF", file(L"spreads.swf"), 0);
    EXPECT_EQ(outcome.checks.at(0).wholeSpreads, 1);
    EXPECT_EQ(outcome.checks.at(0).itemCount, 2);
    sessionPreferences<ISWFExportPreferences>()->SetReaderSpreads(kFalse);
    outcome = exportTo(document, "SWF", file(L"spreads.swf"), 0);
    EXPECT_EQ(outcome.checks.at(0).itemCount, 1);
}

}  // namespace
