// What the bridge might hand the alerts that it should not: commands missing
// a data interface, names holding parameter markers and control characters,
// very long names and UI modes no one defined. No crash, and an answer only
// where the command could write one.
#include "AlertFixture.h"

#include "lintel/CommandData.h"
#include "lintel/IWorkflowUI.h"
#include "lintel/inspect/ModelControl.h"

#include <utility>
#include <vector>

namespace {

using scrivlet_testing::AlertFixture;
using scrivlet_testing::utf8;

class BadAlertInput : public AlertFixture {};
using harness::RequestExportDialog;
using harness::RequestWarning;

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The plug-in's classes as its resources define them, with their commands or service first.
const Pairs kWarningPairs = {{0x1001, 0x18F02}, {0xE20, 0xE43},    {0x18F02, 0x18F03}, {0x18F01, 0x18F04},
                             {0x18F07, 0x18F06}, {0x18F08, 0x18F13}, {0x18F04, 0x18F14}, {0x18F03, 0x18F05}};
const Pairs kExportPairs = {{0x1001, 0x18F09},  {0xE20, 0xE43},     {0xE03, 0x1012},   {0x18E0A, 0x18E24},
                            {0x18F03, 0x18F05}, {0x16319, 0x1632B}, {0x1002, 0x1007},  {0x1003, 0x1004}};
const Pairs kSaveAlertPairs = {{0x15A10, 0x18F19}, {0x15A18, 0x1004}, {0x15A08, 0x15A0A}};

constexpr std::uint32_t kFirstTestClass = 0xFE4490;

// A class of the test's own with the pairs but the one given (its interface).
std::uint32_t defineWithout(std::uint32_t testClass, const Pairs& pairs, std::uint32_t missing) {
    std::vector<std::uint32_t> flat;
    for (const auto& [iid, implementation] : pairs)
        if (iid != missing) flat.insert(flat.end(), {iid, implementation});
    EXPECT_EQ(LintelDefineModelClass(testClass, 0, flat.data(), static_cast<std::int32_t>(flat.size() / 2)), 1);
    return testClass;
}

TEST_F(BadAlertInput, MissingWarningDataEndsWithoutAnswer) {
    std::uint32_t testClass = kFirstTestClass;
    for (const std::uint32_t missing : {0x18F02u, 0x18F01u, 0x18F07u, 0x18F08u, 0x18F04u, 0x18F03u}) {
        SCOPED_TRACE(missing);
        auto request = warning(L"ScrivletAlertSubmitUpdated", true);
        request.commandClass = defineWithout(testClass++, kWarningPairs, missing);
        EXPECT_EQ(RequestWarning(request), harness::kNoAnswerWritten);
        EXPECT_TRUE(newAlerts().empty());
    }
    // Without UI flags the command shows the full user interface.
    auto request = warning(L"ScrivletAlertSubmitUpdated");
    request.commandClass = defineWithout(testClass, kWarningPairs, 0xE20);
    request.uiFlags = kSuppressUI;
    session_->QueueAlertAnswer(1);
    EXPECT_EQ(RequestWarning(request), "Discard Changes");
    EXPECT_EQ(newAlerts().size(), 1u);
}

TEST_F(BadAlertInput, MissingExportDataLeavesEverythingAlone) {
    std::uint32_t testClass = kFirstTestClass;
    for (const std::uint32_t missing : {0xE03u, 0x18E0Au, 0x18F03u}) {
        SCOPED_TRACE(missing);
        LintelQueueFileDialogAnswer(L"C:\\Exports\\Lead.icsx", 0, 0);
        harness::ExportDialogRequest request;
        request.proposedFile = L"C:\\Stories\\Lead.icsx";
        request.commandClass = defineWithout(testClass++, kExportPairs, missing);
        const auto answer = RequestExportDialog(request);
        ASSERT_TRUE(answer.made);
        EXPECT_EQ(answer.exportFile, L"");
        EXPECT_EQ(answer.storyName, "");
        EXPECT_EQ(LintelPendingFileDialogAnswers(), 1) << "no dialog shown";
        LintelClearFileDialogAnswers();
    }
    // The file type and the format choice are optional; so are the UI flags.
    for (const std::uint32_t missing : {0x16319u, 0x1002u, 0xE20u}) {
        SCOPED_TRACE(missing);
        LintelQueueFileDialogAnswer(L"C:\\Exports\\Lead.icsx", 0, 0);
        harness::ExportDialogRequest request;
        request.formatChoice = 1;
        request.commandClass = defineWithout(testClass++, kExportPairs, missing);
        const auto answer = RequestExportDialog(request);
        EXPECT_EQ(answer.file, L"C:\\Exports\\Lead.icsx");
        EXPECT_EQ(answer.storyName, "Lead.icsx");
        EXPECT_EQ(answer.fileType, missing == 0x16319u ? -1 : missing == 0x1002u ? 0x12D : 0x13F);
    }
}

TEST_F(BadAlertInput, SaveAlertWithoutItsKeyedDataAnswersOne) {
    const InterfacePtr<IAMUIService> service(static_cast<IAMUIService*>(
        CreateObject(ClassID(defineWithout(kFirstTestClass, kSaveAlertPairs, 0x15A08)), kUIServiceIID)));
    ASSERT_TRUE(service);
    EXPECT_EQ(service->Run(built_.database), 1);
    EXPECT_TRUE(newAlerts().empty());
}

// Names are put in as they are: a marker in one is not replaced again, and
// control characters and blanks reach the alert unchanged.
TEST_F(BadAlertInput, NamesAreTakenLiterally) {
    const std::wstring file = L"^2 Lead\t^1^5.txt";
    const std::wstring user = L"Ro^3\r\nbin^7^^";
    const std::wstring application = L"^4\x01";
    const std::wstring document = L"Desk ^6.bvnd";
    harness::WarningRequest request{L"ScrivletAlertEditInPlaceOverride", file, user, application, document};
    session_->QueueAlertAnswer(1);
    EXPECT_EQ(RequestWarning(request), "Override");
    const auto shown = newAlerts();
    ASSERT_EQ(shown.size(), 1u);
    const auto text = [](const std::wstring& value) { return utf8(TSString(value.c_str())); };
    EXPECT_EQ(shown[0].message, "\"" + text(file) + "\" is already open by \"" + text(user) + "\" in " +
                                    text(application) + " from document \"" + text(document) +
                                    "\".\n\nDo you want to override \"" + text(user) +
                                    "\" and resolve the conflict later?");

    // A name that is also a key stays the name.
    request = warning(L"ScrivletAlertPermissionDenied");
    request.file = L"ScrivletAlertSubmitUpdated";
    request.user = L"Yes";
    EXPECT_EQ(RequestWarning(request), "");
    const auto named = newAlerts();
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].message, "\"ScrivletAlertSubmitUpdated\" is already open by \"Yes\".\n\n"
                                "You don't have permission to change the file.");
}

TEST_F(BadAlertInput, LongNamesAndOddModes) {
    const std::wstring longName(10000, L'n');
    for (const std::int32_t mode : {-1, std::int32_t{kFullUI}, 99}) {
        SCOPED_TRACE(mode);
        harness::WarningRequest request{L"ScrivletAlertSubmitOverride", longName, longName, longName, longName, mode};
        if (mode == kFullUI) session_->QueueAlertAnswer(1);
        EXPECT_EQ(RequestWarning(request), mode == kFullUI ? "Override & Save Version" : "Save to New File...");
        const auto shown = newAlerts();
        ASSERT_EQ(shown.size(), mode == kFullUI ? 1u : 0u);
        if (!shown.empty()) {
            EXPECT_GT(shown[0].message.size(), 7u * longName.size());
        }
    }
    harness::WarningRequest key{std::wstring(10000, L'k'), L"Lead.txt", L"Robin", {}, {}};
    EXPECT_EQ(RequestWarning(key), "");
    EXPECT_EQ(newAlerts().size(), 1u);
}

}  // namespace
