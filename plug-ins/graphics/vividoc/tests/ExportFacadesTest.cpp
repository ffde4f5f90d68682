// The export facades and the session-preference commands behind them.
#include "PreferenceValues.h"
#include "SettingsTesting.h"
#include "harness/Recorder.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IExportPageRange.h"
#include "vividoc_settings/ISparvelSWF_ExportFacade.h"
#include "vividoc_settings/ISparvelYRF_ExportFacade.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc_testing;

using ExportFacades = SettingsTest;
using SessionPrefsCommands = SettingsTest;

// The workspace carries one page range for SWF and another for YRF behind the same interface type,
// so the caller has to name which one by its IID.
InterfacePtr<IExportPageRange> rangeOf(ITSUnknown* holder, TSIID iid) {
    return InterfacePtr<IExportPageRange>(holder, iid);
}

InterfacePtr<ITSUnknown> sessionWorkspace() {
    return InterfacePtr<ITSUnknown>(QuerySessionPreferences(kBossIID));
}

// Reads the defaults first and then a changed set, so a getter that returns a fixed default is
// caught by the second round.
TEST_F(ExportFacades, GettersReadTheHoldersSettings) {
    auto swfFacade = utils<Facade::ISparvelSWF_ExportFacade>();
    auto yrfFacade = utils<Facade::ISparvelYRF_ExportFacade>();
    ASSERT_TRUE(swfFacade && yrfFacade);
    auto holder = sessionWorkspace();

    double scale = -1;
    // The getter fills the caller's variable and returns that same pointer, and both are checked.
    EXPECT_EQ(swfFacade->GetFitScale(holder.get(), &scale), &scale);
    EXPECT_EQ(scale, 100.0);
    std::int32_t width = 0, height = 0;
    yrfFacade->GetFitSize(holder.get(), &width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);

    // These values are written straight into the session's preferences without a command. The
    // facades must therefore read the holder as it is now.
    setValues(sessionPreferences<ISWFExportPreferences>(), kSWFChanged);
    setValues(sessionPreferences<IYRFExportPreferences>(), kYRFChanged);
    // Each pair is a getter's answer and the expected value. The getters run while the array is
    // filled, so the changed values have to be in place before this point.
    const std::pair<std::int32_t, std::int32_t> answers[] = {
        {swfFacade->GetFitMethod(holder.get()), 1},
        {swfFacade->GetFitOption(holder.get()), 5},
        {swfFacade->GetReaderSpreads(holder.get()), 0},
        {swfFacade->GetRasterizePages(holder.get()), 1},
        {swfFacade->GetGenerateHTML(holder.get()), 0},
        {swfFacade->GetViewAfterExport(holder.get()), 0},
        {swfFacade->GetTextExportPolicy(holder.get()), 2},
        {swfFacade->GetIncludeButtons(holder.get()), 0},
        {swfFacade->GetIncludeHyperlinks(holder.get()), 0},
        {swfFacade->GetIncludePageTransitions(holder.get()), 0},
        {swfFacade->GetIncludePageCurl(holder.get()), 0},
        {swfFacade->GetRasterCompression(holder.get()), 0},
        {swfFacade->GetJPEGQuality(holder.get()), 4},
        {swfFacade->GetCurveQuality(holder.get()), 4},
        {yrfFacade->GetFitMethod(holder.get()), 0},
        {yrfFacade->GetFitOption(holder.get()), 7},
        {yrfFacade->GetFlattenTransparency(holder.get()), 1},
        {yrfFacade->GetTextExportPolicy(holder.get()), 1},
        {yrfFacade->GetRasterizePages(holder.get()), 1},
    };
    for (std::size_t at = 0; at < std::size(answers); ++at)
        EXPECT_EQ(answers[at].first, answers[at].second) << "answer " << at;
    EXPECT_EQ(swfFacade->GetFitScale(holder.get(), &scale), &scale);
    // Exact comparison is fine here because 66.25 is 265/4, which a double holds without rounding.
    EXPECT_EQ(scale, 66.25);

    // The set command's boss serves only as a second object with the same preferences to copy
    // into. The command is never processed, so the session does not change here.
    auto target = create<ISWFExportPreferences>(vividoc::kSetSWFSessionPrefsCmdBoss);
    swfFacade->CopyPreferences(holder.get(), target.get());
    EXPECT_EQ(valuesOf(target), kSWFChanged);
}

TEST_F(ExportFacades, APageRangeOfAllPagesGivesKindZeroAndItsText) {
    auto facade = utils<Facade::ISparvelSWF_ExportFacade>();
    auto holder = sessionWorkspace();
    // The text and the kind start with values that the defaults do not have, so a getter that
    // leaves either untouched is noticed.
    TSString text(L"unchanged");
    std::int32_t kind = -1;
    facade->GetPageRange(holder.get(), text, kind);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(text.IsEmpty(), kTrue);

    // Only the text is set and the kind stays at 0. The facade must return the text as stored even
    // when the kind says all pages.
    rangeOf(holder.get(), vividoc::kYRFExportPageRangeIID)->SetRangeText(TSString(L"2-3"));
    utils<Facade::ISparvelYRF_ExportFacade>()->GetPageRange(holder.get(), text, kind);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(ToUTF8(text), "2-3");
}

TEST_F(ExportFacades, SetSessionPreferencesCopiesThroughACommand) {
    // Builds a new source on each call, so the test can apply the same settings twice. The source
    // and its range sit on one command boss but are handed to the facade as two arguments.
    const auto setSession = [] {
        auto source = create<ISWFExportPreferences>(vividoc::kSetSWFSessionPrefsCmdBoss);
        auto range = rangeOf(source.get(), vividoc::kSWFExportPageRangeIID);
        setValues(source, kSWFChanged);
        range->SetRangeKind(1);
        range->SetRangeText(TSString(L"1, 3"));
        return utils<Facade::ISparvelSWF_ExportFacade>()->SetSessionPreferences(source.get(), range.get());
    };
    const auto commandsBefore = harness::Recorder::CommandLog().size();
    EXPECT_EQ(setSession(), kSuccess);
    // Exactly one more command in the log means that the preferences and the page range travel
    // together, not in a command each.
    EXPECT_EQ(harness::Recorder::CommandLog().size(), commandsBefore + 1);
    EXPECT_EQ(valuesOf(sessionPreferences<ISWFExportPreferences>()), kSWFChanged);
    auto sessionRange = rangeOf(sessionWorkspace().get(), vividoc::kSWFExportPageRangeIID);
    EXPECT_EQ(sessionRange->GetRangeKind(), 1);
    EXPECT_EQ(ToUTF8(sessionRange->GetRangeText()), "1, 3");
    // The reference into the workspace is dropped before the restart below, so the test holds
    // nothing from the session that is being closed.
    sessionRange.reset();
    EXPECT_TRUE(harness::Recorder::UndoStack().empty()) << "session settings are not undone";

    // A restart reads the settings back and leaves the workspace unmodified.
    ASSERT_EQ(session_->Restart(), "");
    // The same settings are applied again. If the restart had lost them, or if the command wrote
    // without comparing, the workspace would count as modified.
    EXPECT_EQ(setSession(), kSuccess);
    EXPECT_EQ(GetWorkspaceDataBase()->IsModified(), kFalse) << "equal settings leave the session clean";
}

// Without its command the facade cannot change anything, and says so.
TEST_F(ExportFacades, NoCommandIsAFailure) {
    auto facade = utils<Facade::ISparvelYRF_ExportFacade>();
    auto source = create<IYRFExportPreferences>(vividoc::kSetYRFSessionPrefsCmdBoss);
    auto range = rangeOf(source.get(), vividoc::kYRFExportPageRangeIID);
    setValues(source, kYRFChanged);
    TSSetGlobalErrorCode(kFailure);  // the host makes no command while an error stands
    EXPECT_NE(facade->SetSessionPreferences(source.get(), range.get()), kSuccess);
    // The error code is global, so it is cleared before the test goes on. Left standing, it would
    // also affect whatever runs afterwards.
    TSSetGlobalErrorCode(kSuccess);
    // The source holds the changed values, so finding the defaults here shows that the failed call
    // copied nothing.
    EXPECT_EQ(valuesOf(sessionPreferences<IYRFExportPreferences>()), kYRFDefaults);
}

// Runs the command directly, without the facade. The new values sit on the command's own boss, and
// processing it copies them to the session.
TEST_F(SessionPrefsCommands, CopyOnlyWhereBothSidesHaveTheData) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(vividoc::kSetYRFSessionPrefsCmdBoss));
    // The data has to be on the command before it is processed, since processing is the step that
    // reads it.
    setValues(InterfacePtr<IYRFExportPreferences>(command.get(), UseDefaultIID()), kYRFChanged);
    rangeOf(command.get(), vividoc::kYRFExportPageRangeIID)->SetRangeText(TSString(L"4"));
    EXPECT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
    EXPECT_EQ(valuesOf(sessionPreferences<IYRFExportPreferences>()), kYRFChanged);
    EXPECT_EQ(ToUTF8(rangeOf(sessionWorkspace().get(), vividoc::kYRFExportPageRangeIID)->GetRangeText()),
              "4");
    EXPECT_EQ(valuesOf(sessionPreferences<ISWFExportPreferences>()), kSWFDefaults)
        << "the other set is not touched";
}

TEST_F(SessionPrefsCommands, AreNamedByUntranslatedKeysWithEnglishTexts) {
    const std::pair<ClassID, const char*> names[] = {
        {vividoc::kSetSWFSessionPrefsCmdBoss, "kSetSWFExportPrefs"},
        {vividoc::kSetYRFSessionPrefsCmdBoss, "kSetYRFExportPrefs"}};
    // The texts stand in the same order as the names above, because one index walks both arrays.
    const char* english[] = {"Set SWF Export Preferences", "Set YRF Export Preferences"};
    for (std::size_t at = 0; at < std::size(names); ++at) {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(names[at].first));
        ASSERT_TRUE(command);
        TSString name;
        command->GetName(&name);
        // GetName must give the key itself, marked as not translatable. The English text is then
        // looked up from that key as a separate step.
        EXPECT_EQ(ToUTF8(name), names[at].second);
        EXPECT_EQ(name.IsTranslatable(), kFalse);
        // No undo is the command's side of what the facade test sees, where the undo stack stays
        // empty after the settings change.
        EXPECT_EQ(command->GetUndoability(), kNoUndo);
        EXPECT_EQ(ToUTF8(Translated(names[at].second)), english[at]);
    }
}

}  // namespace
