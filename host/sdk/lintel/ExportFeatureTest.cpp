// The host's export feature: the export to a file around a provider, and the
// check before an export with its item collector and result holder.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IDocument.h"
#include "lintel/IExportChecks.h"
#include "lintel/IExportProvider.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ExportControl.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using harness::HostSession;

// A provider that is no boss part: its stream step is the test's.
class ScriptedProvider final : public IExportProvider {
public:
    explicit ScriptedProvider(std::function<void(ITSUnknown*)> step) : step_(std::move(step)) {}
    // Offers no interfaces, so the code under test can reach this object only through the
    // provider's own methods.
    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    // References are not counted because each test keeps the provider on its stack; a Release that
    // deleted it would be an error.
    void AddRef() override {}
    void Release() override {}
    ErrorCode ExportToFile(const BVFile& file, IDataBase* document, ITSUnknown* target,
                           const TSString& formatName, std::int32_t uiFlags) override {
        // Passes itself on, so the function under test comes back through ExportToStream and runs
        // the test's step.
        return ExportThroughFileStream(this, file, document, target, formatName, uiFlags);
    }
    void ExportToStream(ITSUnknown* stream, IDataBase*, ITSUnknown*, const TSString&, std::int32_t) override {
        step_(stream);
    }
    bool16 CanExportToFile() const override { return kTrue; }
    bool16 CanExportThisFormat(IDataBase*, ITSUnknown*, const TSString&) const override { return kTrue; }
    std::int32_t CountFormats() const override { return 1; }
    TSString GetNthFormatName(std::int32_t) const override { return TSString(L"Bytes"); }
    TSString GetExtension(const TSString&) const override { return TSString(L"bin"); }
    ScriptID GetFormatScriptID(const TSString&) const override { return kInvalidScriptID; }

private:
    std::function<void(ITSUnknown*)> step_;
};

BVFile fileOf(const std::filesystem::path& path) { return BVFile(BVPath(path.c_str())); }

// The folder's files by name: a spare left behind shows up here.
std::vector<std::wstring> filesIn(const std::filesystem::path& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory iteration has no fixed order, so the names are sorted to make them comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Only a successful export that wrote something replaces the file; anything else
// leaves the previous file byte for byte, or no file where there was none.
TEST(ExportToFile, ReplacesTheFileOnlyWhenTheExportSucceedsWithBytes) {
    HostSession session({});
    testing_support::TempDir folder(L"export");
    // The explicit length keeps the embedded zero, which would otherwise end the string: 5 + 1 + 5
    // + 2 characters and the literal's closing zero make 14. The zero and the line ending would
    // show up a restore that treated the file as text.
    const std::string older("older\0bytes\r\n", 14);
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t code;
        bool replaces;
    };
    // Each outcome runs both over an existing file and with none, since restoring means bringing
    // the old bytes back in one case and leaving no file in the other.
    for (const bool hadFile : {true, false}) {
        // Only code 0 together with bytes replaces the file. "nothing" has the code but no bytes,
        // and "failed after writing" has bytes but the code 0x20501; neither replaces it.
        for (const Case& c : {Case{"written", "abc", 0, true}, Case{"written, closed", "d", 0, true},
                              Case{"nothing", "", 0, false}, Case{"failed", "", 0x20501, false},
                              Case{"failed after writing", "zz", 0x20501, false}, Case{"cancelled", "", 2, false},
                              Case{"cancelled after writing", "partial", 2, false}}) {
            const std::string label = std::string(c.name) + (hadFile ? ", over a file" : ", new file");
            const std::filesystem::path path = folder / L"out.bin";
            if (hadFile) testing_support::writeFileBytes(path, older);
            // Both are set inside the provider's step, so they stay false, and the check below
            // fails, if the provider is never called.
            bool hadStream = false, targetEmpty = false;
            ScriptedProvider provider([&](ITSUnknown* object) {
                const InterfacePtr<ITSStream> stream(object, kStreamIID);
                // The object must offer both the general stream and the file stream interface.
                hadStream = stream && InterfacePtr<IFileStream>(object, kFileStreamIID);
                // Looked at before the first write: the provider must find an empty file under the
                // final name, even when older bytes were there a moment ago.
                targetEmpty = std::filesystem::exists(path) && std::filesystem::file_size(path) == 0;
                if (!c.bytes.empty()) stream->Write(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
                // The export has to judge the file correctly even when the provider has closed the
                // stream itself.
                if (std::string(c.name) == "written, closed") stream->Close();
                // Set after writing, as a provider that fails midway would; the export clears the
                // code before this step runs, so the value set here is what it returns.
                TSSetGlobalErrorCode(ErrorCode(c.code));
            });
            EXPECT_EQ(provider.ExportToFile(fileOf(path), nullptr, nullptr, TSString(L"Bytes"), 0).Get(), c.code)
                << label;
            EXPECT_TRUE(hadStream && targetEmpty) << label;
            if (c.replaces) {
                EXPECT_EQ(testing_support::readFileBytes(path), c.bytes) << label;
            } else if (hadFile) {
                EXPECT_EQ(testing_support::readFileBytes(path), older) << label;
            } else {
                EXPECT_FALSE(std::filesystem::exists(path)) << label;
            }
            // Exactly one file or none may remain. A leftover copy of the set-aside file would
            // appear as a second name.
            const bool present = c.replaces || hadFile;
            EXPECT_EQ(filesIn(folder.path()), present ? std::vector<std::wstring>{L"out.bin"} : std::vector<std::wstring>{})
                << label;
            // Gives the next case a fresh start; removing a file that does not exist is no error
            // here.
            std::filesystem::remove(path);
            // The export leaves its code in the global error code, so the failing cases would
            // otherwise carry it past their end.
            TSSetGlobalErrorCode(kSuccess);
        }
    }
    EXPECT_EQ(session.Stop(), "");
}

// A file another program holds without letting it be moved cannot wait aside: the
// provider gets no stream rather than the file's truncation.
TEST(ExportToFile, AFileThatCannotBeMovedAsideIsNotHandedOver) {
    HostSession session({});
    testing_support::TempDir folder(L"export");
    const std::filesystem::path path = folder / L"held.bin";
    testing_support::writeFileBytes(path, "kept");
    // Sharing reads and writes but not deletion is the point: Windows needs delete access to
    // rename a file, so moving it fails, while this handle does not rule out opening it for
    // writing.
    const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ScriptedProvider provider([&](ITSUnknown* object) {
        EXPECT_EQ(object, nullptr);
        // With no stream the provider is the one to report the failure, and its code is expected
        // back unchanged.
        TSSetGlobalErrorCode(ErrorCode(0x20503));
    });
    EXPECT_EQ(provider.ExportToFile(fileOf(path), nullptr, nullptr, TSString(L"Bytes"), 0).Get(), 0x20503u);
    CloseHandle(held);
    EXPECT_EQ(testing_support::readFileBytes(path), "kept");
    // No second name may appear, so the failed move has left no spare behind.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::wstring>{L"held.bin"});
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(session.Stop(), "");
}

// A file the host cannot open reaches the provider as no stream, and nothing is made.
TEST(ExportToFile, AFileThatCannotBeOpenedGivesNoStream) {
    HostSession session({});
    testing_support::TempDir folder(L"export");
    // Counted because the expectation inside the step proves nothing if the step never runs; the
    // provider must be called exactly once, even without a stream.
    int calls = 0;
    ScriptedProvider provider([&](ITSUnknown* object) {
        ++calls;
        EXPECT_EQ(object, nullptr);
        TSSetGlobalErrorCode(ErrorCode(0x20503));
    });
    // The parent folder does not exist, so the file cannot be created, and the export must not
    // create the folder to make it possible.
    const std::filesystem::path path = folder / L"missing" / L"out.bin";
    EXPECT_EQ(provider.ExportToFile(fileOf(path), nullptr, nullptr, TSString(L"Bytes"), 0).Get(), 0x20503u);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / L"missing"));
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(session.Stop(), "");
}

// Page 10 has three items, the group included, two of them flagged for flattening. Page 11 has one
// plain item and page 12 one flagged item, and these two share a spread while page 10 is alone in
// its own.
constexpr const char* kDocument = R"({"hostdoc": 1, "paints": {"Red": {"rgb": [1, 0, 0]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 100, 100], "items": [
      {"uid": 100, "rect": [0, 0, 5, 5], "fill": "Red", "needsFlattening": true},
      {"uid": 101, "group": "G", "items": [{"uid": 102, "rect": [0, 0, 5, 5], "needsFlattening": true}]}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 100, 100], "items": [{"uid": 110, "rect": [0, 0, 5, 5]}]},
    {"uid": 12, "name": "3", "bounds": [100, 0, 200, 100], "items": [
      {"uid": 120, "rect": [0, 0, 5, 5], "needsFlattening": true}]}],
  "spreads": [{"uid": 1, "pages": [10]}, {"uid": 2, "pages": [11, 12]}]})";

struct CheckRun {
    LintelExportCheckRecord record{};
    std::int32_t marked = -1;
    bool16 stopped = kFalse;
};

// Runs one check from start to end with fresh objects, so no stop answer or count carries over
// from an earlier run. The uids described are those of the JSON, and document.uid turns them into
// the built document's.
CheckRun runCheck(const harness::BuiltDocument& document, std::vector<std::uint32_t> described,
                  bool16 spreads, std::int32_t uiSetting) {
    std::vector<UID> pages;
    for (const std::uint32_t uid : described) pages.push_back(document.uid(uid));
    const InterfacePtr<IExportItemCollector> collector(
        CreateObject<IExportItemCollector>(kExportItemCollectorBoss));
    // The vector must outlive this call because the list is built from its data pointer; no pages
    // means length 0.
    collector->SetPages({document.database, pages.data(), static_cast<std::int32_t>(pages.size())}, spreads);
    const InterfacePtr<IExportCheckResult> result(CreateObject<IExportCheckResult>(kExportCheckResultBoss));
    const InterfacePtr<ICommand> check(CmdUtils::CreateCommand(kExportCheckCmdBoss));
    // Queried from the command itself, so the values set here are the ones the command reads when
    // processed.
    const InterfacePtr<IExportCheckData> data(check.get(), UseDefaultIID());
    data->SetCheckKind(7);
    data->SetUISetting(uiSetting);
    data->SetWholeSpreads(spreads);
    data->SetItemCollector(collector.get());
    data->SetResultHolder(result.get());
    EXPECT_EQ(CmdUtils::ProcessCommand(check.get()), kSuccess);
    CheckRun run;
    // The log keeps growing, so the check just processed is the last entry.
    LintelExportCheckAt(LintelExportCheckCount() - 1, &run.record);
    // Read from the holder rather than the record, to show that the count also reaches the
    // caller's own object.
    run.marked = result->GetMarkedCount();
    run.stopped = data->ShouldStop(-1);
    return run;
}

TEST(ExportCheck, CountsTheMarkedItemsOfThePagesOrTheirSpreads) {
    HostSession session({});
    harness::BuiltDocument document;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "check.json", document, error)) << error;
    struct Case {
        std::vector<std::uint32_t> pages;
        bool16 spreads;
        std::int32_t items;
        std::int32_t marked;
    };
    // Page 11 alone has 1 item and none marked; its whole spread adds page 12 and gives 2 and 1.
    // Naming both 11 and 12 must give the same 2 and 1, not 4 and 2, and no pages give zeros.
    for (const Case& c : {Case{{10}, kFalse, 3, 2}, Case{{11}, kFalse, 1, 0}, Case{{11}, kTrue, 2, 1},
                          Case{{11, 12}, kTrue, 2, 1}, Case{{}, kFalse, 0, 0}}) {
        const CheckRun run = runCheck(document, c.pages, c.spreads, 0);
        EXPECT_EQ(run.record.itemCount, c.items);
        EXPECT_EQ(run.marked, c.marked);
        EXPECT_EQ(run.record.markedCount, c.marked);
    }
    harness::DocumentBuilder::Close(document);
    EXPECT_EQ(session.Stop(), "");
}

// A stop is answered only to a check that may ask; one that may not leaves it queued.
TEST(ExportCheck, StopsOnlyWhenItMayAskAndTheHarnessSaysSo) {
    HostSession session({});
    harness::BuiltDocument document;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "check.json", document, error)) << error;
    // One answer serves three runs: the first may not ask and leaves it queued, the second takes
    // it and stops, and the third finds the queue empty and goes on.
    session.QueueCheckStop(true);
    EXPECT_EQ(runCheck(document, {10}, kFalse, 0).stopped, kFalse);
    EXPECT_EQ(runCheck(document, {10}, kFalse, -1).stopped, kTrue);
    EXPECT_EQ(runCheck(document, {10}, kFalse, -1).stopped, kFalse);
    harness::DocumentBuilder::Close(document);
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
