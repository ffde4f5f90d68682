// Import and Export from the Configure Plug-ins dialog through the host's
// file dialogs: Export offers the current set's name and writes it, or with
// the template's "Export All Sets" box ticked every custom set; Import reads
// the chosen file after asking to replace the sets it names; a cancelled
// dialog changes nothing.
#include "ConfigureDialogOpen.h"
#include "lintel/CreateObject.h"
#include "lintel/IFileDialogs.h"
#include "lintel/inspect/FileDialogs.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace modulary_testing;

struct ImportExportButtons : ConfigureDialogOpen {
    void TearDown() override {
        EXPECT_EQ(LintelPendingFileDialogAnswers(), 0);
        ConfigureDialogOpen::TearDown();
    }
    static LintelFileDialogRecord lastDialog() {
        LintelFileDialogRecord record{};
        EXPECT_EQ(LintelLastFileDialog(&record), 1);
        return record;
    }
    static bool holds(const std::filesystem::path& file, const char* text) {
        const auto bytes = testing_support::readFileBytes(file);
        return std::string(bytes.begin(), bytes.end()).find(text) != std::string::npos;
    }

    testing_support::TempDir scratch;
};

TEST_F(ImportExportButtons, ExportWritesTheCurrentSetOrWithTheBoxTickedEveryCustomSet) {
    const auto one = scratch.path() / L"one.txt";
    LintelQueueFileDialogAnswer(one.c_str(), 0, 0);
    clickAt(widget(kExportButton));
    ASSERT_TRUE(std::filesystem::exists(one));
    EXPECT_TRUE(holds(one, "Mine"));
    const LintelFileDialogRecord first = lastDialog();
    EXPECT_EQ(first.save, 1);
    EXPECT_EQ(first.options, 0x8046u);
    EXPECT_EQ(std::wstring(first.title), L"Export Plug-in Set");
    EXPECT_EQ(std::wstring(first.defaultFile), L"Mine");
    EXPECT_EQ(std::wstring(first.filters).rfind(L"Modulary Import Files|", 0), 0u) << first.filters;
    EXPECT_EQ(first.templateID, 1501);
    EXPECT_EQ(first.templateBoxState, 0);

    createSet(L"Other");  // current now
    const auto every = scratch.path() / L"every.txt";
    LintelQueueFileDialogAnswer(every.c_str(), 0, 1);  // the box ticked, then the file chosen
    clickAt(widget(kExportButton));
    EXPECT_EQ(lastDialog().templateBoxState, 1);
    EXPECT_TRUE(holds(every, "Mine"));
    EXPECT_TRUE(holds(every, "Other"));

    // Each export starts with the box clear; a cancelled one writes nothing.
    const auto none = scratch.path() / L"none.txt";
    LintelQueueFileDialogAnswer(nullptr, 0, 0);
    clickAt(widget(kExportButton));
    EXPECT_EQ(lastDialog().templateBoxState, 0);
    EXPECT_FALSE(std::filesystem::exists(none));
}

TEST_F(ImportExportButtons, ImportAsksToReplaceTheSetsTheChosenFileNames) {
    const auto file = scratch.path() / L"sets.txt";
    ASSERT_TRUE(exported<ExportConfigsProc>("ModularyExportConfigs")(file.c_str(), kTrue));
    const auto before = setNames();

    LintelQueueFileDialogAnswer(file.c_str(), 0, 0);
    LintelQueueAlertAnswer(2, 0);  // No: nothing replaced
    clickAt(widget(kImportButton));
    EXPECT_EQ(setNames(), before);
    const LintelFileDialogRecord record = lastDialog();
    EXPECT_EQ(record.save, 0);
    EXPECT_EQ(std::wstring(record.title), L"Import Plug-in Set");

    LintelQueueFileDialogAnswer(file.c_str(), 0, 0);
    LintelQueueAlertAnswer(1, 0);  // Yes: "Mine" comes back from the file, current
    clickAt(widget(kImportButton));
    EXPECT_EQ(setNames(), before);
    EXPECT_EQ(nameOf(current().get()), L"Mine");

    LintelQueueFileDialogAnswer(nullptr, 0, 0);
    clickAt(widget(kImportButton));
    EXPECT_EQ(setNames(), before);
}

// The template follows the session's locale through the locale index 1500.
TEST(ExportTemplate, GermanTakesTheWiderBox) {
    HostSession session(setsPlugins(), harness::kGerman);
    {
        const InterfacePtr<ISaveFileDialog> dialog(CreateObject<ISaveFileDialog>(kExportSaveDialogBoss));
        ASSERT_TRUE(dialog);
        LintelQueueFileDialogAnswer(nullptr, 0, 0);
        SysFileList files;
        EXPECT_FALSE(dialog->DoDialog(&files, TSString(L"Export")));
    }
    LintelFileDialogRecord record{};
    ASSERT_EQ(LintelLastFileDialog(&record), 1);
    EXPECT_EQ(record.templateID, 1502);
    EXPECT_EQ(record.templateBoxState, 0);
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
