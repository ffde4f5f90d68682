// The host's file dialogs: each run takes the next queued answer and is
// recorded as shown; a cancel chooses nothing; a run with nothing queued
// cancels and is a protocol violation; answers left over go with the host.
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/IFileDialogs.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/FileDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using harness::HostSession;

TSString text(const wchar_t* units) {
    TSString value(units);
    value.SetTranslatable(kFalse);
    return value;
}

std::wstring pathOf(const BVFile& file) {
    const tolvo::qrb::AString path = file.GetPathText();
    return std::wstring(path.Data() ? path.Data() : L"", path.UnitLength());
}

// Runs the same steps on both open-file classes, first with a chosen file and then with a Cancel.
TEST(FileDialogs, AnOpenDialogTakesTheQueuedAnswerAndIsRecordedAsShown) {
    HostSession session(std::vector<std::filesystem::path>{});
    for (const ClassID openClass : {ClassID{0xE11}, ClassID{0xE1B}}) {
        const InterfacePtr<IOpenFileDialog> dialog(CreateObject<IOpenFileDialog>(openClass));
        ASSERT_TRUE(dialog);
        dialog->AddFilter(text(L"Text files"), 0x54455854, 0x3F3F3F3F, text(L"txt"));
        dialog->AddFilter(text(L"Sets"), 0, 0, text(L"bpc"));
        dialog->SetOptions(4);
        // Filter 1 is the second one added, "Sets", as filters count from 0.
        LintelQueueFileDialogAnswer(L"C:\\data\\sets.bpc", 1, 0);
        SysFileList files;
        EXPECT_TRUE(dialog->DoDialog(&files, text(L"Choose")));
        ASSERT_EQ(files.Length(), 1);
        EXPECT_EQ(pathOf(files.GetNthFile(0)), L"C:\\data\\sets.bpc");
        // Index 1 is past the single file and must give an empty BVFile.
        EXPECT_TRUE(files.GetNthFile(1).IsEmpty());
        EXPECT_EQ(dialog->GetChosenFilter(), 1);

        LintelFileDialogRecord record{};
        ASSERT_EQ(LintelLastFileDialog(&record), 1);
        EXPECT_EQ(record.save, 0);
        EXPECT_EQ(record.options, 4u);
        EXPECT_EQ(std::wstring(record.title), L"Choose");
        // Pins the exact record format: one line per filter, codes in unpadded upper-case hex.
        EXPECT_EQ(std::wstring(record.filters), L"Text files|54455854|3F3F3F3F|txt\nSets|0|0|bpc\n");
        EXPECT_EQ(record.templateID, 0);
        EXPECT_EQ(record.templateBoxState, -1);

        // A null path is the Cancel. The list is cleared first, so a length of 0 afterwards proves
        // that nothing was appended.
        LintelQueueFileDialogAnswer(nullptr, 0, 0);
        files.Clear();
        EXPECT_FALSE(dialog->DoDialog(&files, text(L"Choose")));
        EXPECT_EQ(files.Length(), 0);
    }
    // Stop returns the violations as text; an empty string means the session had none.
    EXPECT_EQ(session.Stop(), "");
}

// The inner block releases the dialog before the session stops.
TEST(FileDialogs, ASaveDialogOffersItsDefaultFileAndCancelsWithoutAnAnswer) {
    HostSession session(std::vector<std::filesystem::path>{});
    {
        const InterfacePtr<ISaveFileDialog> dialog(CreateObject<ISaveFileDialog>(ClassID{0xE12}));
        ASSERT_TRUE(dialog);
        dialog->SetDefaultFile(text(L"C:\\Brivane\\Plug-in List"));
        dialog->SetOptions(0x8006);
        SysFileList files;
        EXPECT_FALSE(dialog->DoDialog(&files, text(L"Save")));  // nothing queued
        // The run was cancelled, so no filter was ever chosen and the initial -1 remains.
        EXPECT_EQ(dialog->GetChosenFilter(), -1);
        LintelFileDialogRecord record{};
        ASSERT_EQ(LintelLastFileDialog(&record), 1);
        EXPECT_EQ(record.save, 1);
        EXPECT_EQ(std::wstring(record.defaultFile), L"C:\\Brivane\\Plug-in List");
        EXPECT_EQ(record.options, 0x8006u);
    }
    // Here the violation is expected: the run with an empty queue must be reported by name.
    EXPECT_NE(session.Stop().find("a save-file dialog ran with no answer queued"), std::string::npos);
}

// Queues an answer that no dialog takes, then checks that stopping the host empties the queue
// without a violation.
TEST(FileDialogs, AnswersLeftOverGoWithTheHost) {
    {
        HostSession session(std::vector<std::filesystem::path>{});
        LintelQueueFileDialogAnswer(L"C:\\left.txt", 0, 0);
        EXPECT_EQ(LintelPendingFileDialogAnswers(), 1);
        EXPECT_EQ(session.Stop(), "");
    }
    EXPECT_EQ(LintelPendingFileDialogAnswers(), 0);
    LintelFileDialogRecord record{};
    // The same clean-up forgets the last record, including one left by an earlier test in the same
    // process.
    EXPECT_EQ(LintelLastFileDialog(&record), 0);
}

}  // namespace
