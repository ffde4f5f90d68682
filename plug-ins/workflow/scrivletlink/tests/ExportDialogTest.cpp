// The export dialog command as the bridge runs it: the filters the format
// choice offers, the file the user picks and the type it is written in, and
// nothing changed when the user cancels or no dialog may be shown.
#include "AlertFixture.h"

#include "lintel/CommandData.h"

namespace {

using scrivlet_testing::AlertFixture;
using scrivlet_testing::utf8;

class ExportDialog : public AlertFixture {};
using harness::ExportDialogRequest;
using harness::RequestExportDialog;

// The two paths differ in folder, name and extension, so a result shows at once whether it came
// from the proposal or from the user's pick.
const wchar_t* const kProposed = L"C:\\Stories\\Lead.xstx";
const wchar_t* const kChosen = L"C:\\Exports\\Lead story.icsx";

// Each filter ends with a newline so that the two can be joined into the list expected for choice
// 2.
const std::wstring kMarkupFilter = L"Scrivlet Markup|4252564E|0|xstx\n";
const std::wstring kInterchangeFilter = L"Scrivlet Interchange|4252564E|0|icsx\n";

ExportDialogRequest exportRequest(std::optional<std::int32_t> choice) {
    ExportDialogRequest request;
    request.formatChoice = choice;
    request.proposedFile = kProposed;
    return request;
}

TEST_F(ExportDialog, FormatChoiceSetsFiltersAndFileType) {
    // Choice 2 offers both filters, and the picked index decides the type: 0 gives 0x13F and 1
    // gives 0x12D. Choice 1 offers markup alone; the other values here, and no choice at all, fall
    // back to interchange. The chosen file ends in icsx in every row, even those expecting 0x13F,
    // so the type follows the filter and not the extension.
    const struct {
        std::optional<std::int32_t> choice;
        std::int32_t filter;  // the filter the user picks
        std::wstring filters;
        std::int32_t fileType;
    } cases[] = {
        {2, 1, kMarkupFilter + kInterchangeFilter, 0x12D},
        {2, 0, kMarkupFilter + kInterchangeFilter, 0x13F},
        {1, 0, kMarkupFilter, 0x13F},
        {0, 0, kInterchangeFilter, 0x12D},
        {-1, 0, kInterchangeFilter, 0x12D},
        {1000, 0, kInterchangeFilter, 0x12D},
        {std::nullopt, 0, kInterchangeFilter, 0x12D},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE("choice " + (test.choice ? std::to_string(*test.choice) : std::string("none")) + " filter " +
                     std::to_string(test.filter));
        // The answer has to be queued before the request, which takes it while it runs.
        LintelQueueFileDialogAnswer(kChosen, test.filter, 0);
        const auto answer = RequestExportDialog(exportRequest(test.choice));
        ASSERT_TRUE(answer.made);
        EXPECT_EQ(answer.file, kChosen);
        EXPECT_EQ(answer.exportFile, kChosen);
        EXPECT_EQ(answer.storyName, "Lead story.icsx");
        EXPECT_EQ(answer.fileType, test.fileType);
        const LintelFileDialogRecord dialog = lastFileDialog();
        EXPECT_EQ(dialog.save, 1);
        EXPECT_EQ(dialog.options, 0x8006u);
        EXPECT_EQ(std::wstring(dialog.title), L"Export Scrivlet Story");
        EXPECT_EQ(std::wstring(dialog.defaultFile), kProposed);
        EXPECT_EQ(std::wstring(dialog.filters), test.filters);
    }
}

TEST_F(ExportDialog, CancelledChangesNothing) {
    // A null file stands for the user cancelling.
    LintelQueueFileDialogAnswer(nullptr, 0, 0);
    const auto answer = RequestExportDialog(exportRequest(2));
    ASSERT_TRUE(answer.made);
    EXPECT_EQ(answer.file, kProposed);
    EXPECT_EQ(answer.exportFile, L"");
    EXPECT_EQ(answer.storyName, "");
    EXPECT_EQ(answer.fileType, -1);
    // An empty queue proves that the dialog did appear and took the cancel, unlike in the next
    // test, where the answer stays.
    EXPECT_EQ(LintelPendingFileDialogAnswers(), 0);
}

// Only the full user interface shows the dialog; no answer is taken otherwise.
TEST_F(ExportDialog, WithoutFullUserInterfaceDoesNothing) {
    // Neither -1 nor 99 is a defined mode, and both must behave like the reduced ones. The braces
    // give the list a single element type, which its deduction needs.
    for (const std::int32_t mode : {std::int32_t{kSuppressUI}, std::int32_t{kMinimumUI}, -1, 99}) {
        SCOPED_TRACE(mode);
        // This answer is there to be left alone: if a dialog appeared, it would be used up and the
        // pending count below would drop to 0.
        LintelQueueFileDialogAnswer(kChosen, 1, 0);
        auto request = exportRequest(2);
        request.uiFlags = mode;
        const auto answer = RequestExportDialog(request);
        EXPECT_EQ(answer.file, kProposed);
        EXPECT_EQ(answer.exportFile, L"");
        EXPECT_EQ(answer.fileType, -1);
        EXPECT_EQ(LintelPendingFileDialogAnswers(), 1);
        // Without this the next mode would find two answers pending instead of one.
        LintelClearFileDialogAnswers();
    }
}

}  // namespace
