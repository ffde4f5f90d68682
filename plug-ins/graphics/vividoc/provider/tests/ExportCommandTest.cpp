// The export commands as the host runs them: where the output goes, what a
// failure leaves (an alert, the code in the global error code, no file), and
// running a command again.
#include "ExportProviderFixture.h"
#include "SettingsTesting.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IDocument.h"
#include "lintel/StreamUtil.h"
#include "lintel/inspect/FileWriteControl.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/SwfCheck.h"
#include "support/TestDepth.h"
#include "support/Utf8Path.h"
#include "vividoc_settings/ISWFExportPreferences.h"
#include "vividoc_settings/IVividocExportCommandData.h"
#include "vividoc_settings/IYRFExportCommandData.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <random>

namespace {

using namespace vividoc_testing;

constexpr std::uint32_t kOpenFileFailure = 0x20503;

using ExportCommandTest = ExportProviderTest;

TEST_F(ExportCommandTest, AYRFExportWritesItsPackageWithoutAnAlert) {
    IDataBase* document = build(2);
    const ExportOutcome outcome = exportTo(document, "PackagedYRF", file(L"doc.yrf"), 0);
    EXPECT_EQ(outcome.result, 0u);
    EXPECT_EQ(outcome.errorCode, 0u);
    EXPECT_TRUE(outcome.errorAlerts.empty());
    EXPECT_TRUE(outcome.fileExists);
}

// The host cannot open these for writing: the command says so and nothing is
// made. (A read-only file is not among them: the tests run as a user whom
// Wine lets write it.)
TEST_F(ExportCommandTest, AnUnwritableTargetGivesTheOpenFileError) {
    IDataBase* document = build(1);
    std::filesystem::create_directory(file(L"folder.swf"));
    for (const std::filesystem::path& target :
         {file(L"missing") / L"movie.swf", file(L"folder.swf"), file(L"quote\".swf"), file(L"angle<.swf")}) {
        const ExportOutcome outcome = exportTo(document, "SWF", target, 0);
        EXPECT_EQ(outcome.result, kOpenFileFailure) << target.string();
        EXPECT_EQ(outcome.errorAlerts, std::vector<std::string>{"Failed to open file for writing."});
    }
    EXPECT_FALSE(std::filesystem::exists(file(L"missing")));
    EXPECT_TRUE(std::filesystem::is_directory(file(L"folder.swf")));
}

// A command made by hand, as a script would: its data, its item list and its target.
InterfacePtr<ICommand> exportCommand(ClassID commandClass, ITSStream* stream, IDataBase* document) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
    const InterfacePtr<IVividocExportCommandData> data(command.get(), UseDefaultIID());
    data->SetOutputStream(stream);
    data->SetUIFlags(0);
    data->SetFormatName(TSString(commandClass == vividoc::kSWFExportCommandBoss ? L"SWF" : L"PackagedYRF"));
    const InterfacePtr<IPageList> pages(
        static_cast<IPageList*>(document->Instantiate(document->GetRootUID(), kPageListIID)));
    std::vector<UID> items;
    for (std::int32_t i = 0; i < pages->GetPageCount(); ++i) items.push_back(pages->GetNthPageUID(i));
    command->SetTarget(document);
    command->SetItemList(items.data(), static_cast<std::int32_t>(items.size()));
    return command;
}

TEST_F(ExportCommandTest, ACommandWithoutAFileStreamGivesTheOpenFileError) {
    IDataBase* document = build(1);
    CVirtualXferBytes bytes;
    const InterfacePtr<ITSStream> memory(StreamUtil::CreateMemoryStreamWrite(&bytes));
    for (ITSStream* stream : {static_cast<ITSStream*>(nullptr), memory.get()}) {
        const std::int32_t alerts = LintelAlertCount();
        TSSetGlobalErrorCode(kSuccess);
        const InterfacePtr<ICommand> command =
            exportCommand(vividoc::kSWFExportCommandBoss, stream, document);
        EXPECT_EQ(CmdUtils::ProcessCommand(command.get()).Get(), kOpenFileFailure);
        EXPECT_EQ(LintelAlertCount(), alerts + 1);
    }
    EXPECT_EQ(bytes.Size(), 0u);
    TSSetGlobalErrorCode(kSuccess);
}

TEST_F(ExportCommandTest, OnlyTheYRFCommandCarriesThePackagedFlag) {
    const InterfacePtr<ICommand> swf(CmdUtils::CreateCommand(vividoc::kSWFExportCommandBoss));
    const InterfacePtr<ICommand> yrf(CmdUtils::CreateCommand(vividoc::kYRFExportCommandBoss));
    EXPECT_FALSE(InterfacePtr<IYRFExportCommandData>(swf.get(), UseDefaultIID()));
    EXPECT_TRUE(InterfacePtr<IYRFExportCommandData>(yrf.get(), UseDefaultIID()));
    EXPECT_EQ(swf->GetUndoability(), 0);
    EXPECT_EQ(yrf->GetUndoability(), 0);
}

// Each run of the same command starts afresh: the second failure (a disk
// that takes no byte) is reported like the first, and neither leaves its file.
TEST_F(ExportCommandTest, ACommandRunTwiceReportsEachRun) {
    IDataBase* document = build(2);
    const std::filesystem::path target = file(L"twice.yrf");
    {
        LintelFailFileWritesAfter(0);
        const InterfacePtr<ITSStream> stream(
            StreamUtil::CreateFileStreamWrite(BVFile(BVPath(target.c_str()))));
        const InterfacePtr<ICommand> command =
            exportCommand(vividoc::kYRFExportCommandBoss, stream.get(), document);
        for (int run = 0; run < 2; ++run) {
            const std::int32_t alerts = LintelAlertCount();
            TSSetGlobalErrorCode(kSuccess);
            EXPECT_EQ(CmdUtils::ProcessCommand(command.get()).Get(), kOpenFileFailure) << run;
            EXPECT_EQ(LintelAlertCount(), alerts + 1) << run;
        }
        LintelFailFileWritesAfter(-1);
        TSSetGlobalErrorCode(kSuccess);
    }
    // Deleted while the stream held it open, the file goes with the stream.
    EXPECT_FALSE(std::filesystem::exists(target));
}

// Names a page and a script would have to escape: the movie is written, and
// the page beside it (when the settings ask for one) is HTML xmllint reads.
TEST_F(ExportCommandTest, HostileBaseNamesGiveAMovieAndAReadablePage) {
    IDataBase* document = build(2);
    sessionPreferences<ISWFExportPreferences>()->SetGenerateHTML(kTrue);
    for (const std::wstring name : {L"it's & more", L"\u00FCber \u6F22\u5B57", L"a;b'c&amp;"}) {
        const std::filesystem::path movie = file(name + L".swf");
        const ExportOutcome outcome = exportTo(document, "SWF", movie, 0);
        EXPECT_EQ(outcome.result, 0u) << testing_support::utf8(movie);
        EXPECT_TRUE(outcome.fileExists);
        std::filesystem::path page = movie;
        page.replace_extension(L".html");
        if (!std::filesystem::exists(page)) continue;
        const auto checked =
            testing_support::runHostTool("xmllint --html --noout " + testing_support::hostPath(page));
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
    }
}

// The page beside a movie lists the addresses the movie's hyperlinks lead
// to (as the movie has them), each once, in its comment of the URLs used in
// the movie.
TEST_F(ExportCommandTest, ThePageListsTheURLsTheMoviesHyperlinksUse) {
    IDataBase* document = buildText(R"({"hostdoc": 1, "paints": {"Red": {"rgb": [1, 0, 0]}}, "pages": [
      {"uid": 10, "name": "1", "bounds": [0, 0, 200, 100], "items": [
        {"uid": 100, "rect": [0, 0, 50, 50], "fill": "Red"}, {"uid": 101, "rect": [60, 0, 110, 50], "fill": "Red"}]},
      {"uid": 11, "name": "2", "bounds": [0, 0, 200, 100], "items": [
        {"uid": 102, "rect": [0, 0, 50, 50], "fill": "Red"}]}],
      "hyperlinks": [{"uid": 400, "source": {"item": 100}, "url": "example.org"},
                     {"uid": 401, "source": {"item": 101}, "url": "https://example.com/a?b"},
                     {"uid": 402, "source": {"item": 102}, "url": "example.org"}]})");
    ASSERT_NE(document, nullptr);
    const auto preferences = sessionPreferences<ISWFExportPreferences>();
    preferences->SetGenerateHTML(kTrue);
    preferences->SetIncludeHyperlinks(kTrue);
    const std::filesystem::path movie = file(L"linked.swf");
    const ExportOutcome outcome = exportTo(document, "SWF", movie, 0);
    preferences->SetIncludeHyperlinks(kFalse);
    ASSERT_EQ(outcome.result, 0u);
    const std::string page = testing_support::readFileBytes(file(L"linked.html"));
    EXPECT_NE(
        page.find("<!-- url's used in the movie\r\nhttp://example.org\r\nhttps://example.com/a?b\r\n-->"),
        std::string::npos)
        << page;
}

using ExportToFileTest = ExportProviderTest;

// Pages of a text frame each, in one spread a page: `length` letters of text
// on the first page.
std::string textDocument(int pageCount, int length) {
    std::string json = R"({"hostdoc": 1, "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}}, "pages": [)";
    for (int page = 0; page < pageCount; ++page)
        json += std::string(page ? ", " : "") + R"({"uid": )" + std::to_string(10 + page) + R"(, "name": ")" +
                std::to_string(page + 1) + R"(", "bounds": [0, 0, 300, 200], "items": [)" +
                (page == 0 ? R"({"uid": 100, "frame": [10, 10, 250, 150], "story": 300, "lines": [)" +
                                 std::to_string(length + 1) + "]}"
                           : std::string()) +
                "]}";
    const std::string text(static_cast<std::size_t>(length), 'a');
    return json + R"(], "stories": [{"uid": 300, "paragraphs": [")" + text + R"("], "runs": [{"length": )" +
           std::to_string(length + 1) + R"(, "font": "Sans"}]}]})";
}

// The host sets an existing target aside for the export, so a cancelled
// export leaves the user's file as it was.
TEST_F(ExportToFileTest, ACancelledExportKeepsTheFileItWouldHaveReplaced) {
    IDataBase* document = build(1, true, "cmyk");
    const std::filesystem::path target = file(L"old.swf");
    testing_support::writeFileBytes(target, "FWS");
    session_->QueueAlertAnswer(3);
    const ExportOutcome outcome = exportTo(document, "SWF", target, 1);
    EXPECT_EQ(outcome.result, 2u);
    ASSERT_TRUE(outcome.fileExists);
    EXPECT_EQ(testing_support::readFileBytes(target), "FWS");
}

TEST_F(ExportToFileTest, AFormatNoProviderHasFails) {
    IDataBase* document = build(1);
    const ExportOutcome outcome = exportTo(document, "PDF", file(L"doc.pdf"), 0);
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_FALSE(outcome.fileExists);
}

// Many documents of random shape in one session, under random settings (pages
// or spreads, rasterized or not, each text policy, interactive or not, with
// or without the page): each export is a movie the checker accepts, with a
// page xmllint reads when one was asked for, or a clean failure with its
// alert, and nothing is left half written.
TEST_F(ExportToFileTest, AScanOfGeneratedDocumentsEndsInMoviesOrCleanFailures) {
    std::mt19937 random(75);
    const InterfacePtr<ISWFExportPreferences> preferences = sessionPreferences<ISWFExportPreferences>();
    ASSERT_TRUE(preferences);
    std::vector<testing_support::SwfCheckedMovie> movies;
    std::vector<std::filesystem::path> pages;
    const int kRounds = testing_support::testDepth(30, 300);
    for (int round = 0; round < kRounds; ++round) {
        const int pageCount = 1 + static_cast<int>(random() % 3);
        const bool transparent = random() % 2 == 0;
        IDataBase* document = random() % 3 == 0
                                  ? buildText(textDocument(pageCount, static_cast<int>(random() % 30)))
                                  : build(pageCount, transparent, random() % 2 ? "rgb" : "cmyk");
        if (!document) continue;
        setSessionRange(static_cast<std::int32_t>(random() % 3), random() % 2 ? L"1" : L"2-9");
        preferences->SetReaderSpreads(random() % 2 ? kTrue : kFalse);
        preferences->SetRasterizePages(random() % 4 == 0 ? kTrue : kFalse);
        preferences->SetTextExportPolicy(static_cast<std::int32_t>(random() % 3));
        preferences->SetIncludeButtons(random() % 2 ? kTrue : kFalse);
        const bool page = random() % 2 == 0;
        preferences->SetGenerateHTML(page ? kTrue : kFalse);
        const std::filesystem::path target = file(L"scan" + std::to_wstring(round) + L".swf");
        const ExportOutcome outcome =
            exportTo(document, "SWF", target, static_cast<std::int32_t>(random() % 2));
        EXPECT_EQ(outcome.fileExists, outcome.result == 0) << round;
        if (outcome.result != 0 && outcome.result != 2) {
            EXPECT_EQ(outcome.errorAlerts.size(), 1u) << round;
        }
        std::filesystem::path pageFile = target;
        pageFile.replace_extension(L".html");
        EXPECT_EQ(std::filesystem::exists(pageFile), outcome.result == 0 && page) << round;
        if (outcome.fileExists) movies.push_back({target, "CWS", 9});
        if (std::filesystem::exists(pageFile)) pages.push_back(pageFile);
    }
    preferences->SetReaderSpreads(kFalse);
    preferences->SetRasterizePages(kFalse);
    preferences->SetTextExportPolicy(0);
    preferences->SetIncludeButtons(kFalse);
    preferences->SetGenerateHTML(kFalse);
    ASSERT_FALSE(movies.empty());
    const testing_support::HostToolResult checked = testing_support::checkSwfMovies(movies);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    for (const std::filesystem::path& pageFile : pages) {
        const testing_support::HostToolResult read =
            testing_support::runHostTool("xmllint --html --noout " + testing_support::hostPath(pageFile) + " 2>&1");
        EXPECT_EQ(read.exitCode, 0) << read.output;
    }
}

}  // namespace
