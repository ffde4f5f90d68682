// The SWF command's own steps around a run: the factory made for the output
// file from the preferences, then the HTML page beside the movie, opened in
// the editor unless the product has none.
#include "vividoc_exporter/SWFExportSteps.h"

#include "SWFExportFixture.h"
#include "harness/Recorder.h"
#include "lintel/inspect/ProductControl.h"
#include "support/SwfCheck.h"
#include "support/Utf8Path.h"
#include "vividoc_exporter/VividocExporter.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc;
using namespace vividoc_testing;

// Runs the SWF command's steps object from start to finish and looks at what it leaves behind.
// exportTo() builds the document, gets a factory from the steps, sends both pages through
// RunExport and then calls the success or the failure hook. The tests judge the HTML page by the
// files in the folder and its opening by the harness recorder's list. Preferences and product
// number must be set before the run.
constexpr const char* kTwoPages = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 600, 400], "items": [{"uid": 100, "rect": [10, 10, 50, 50], "fill": "Red"}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 600, 400], "items": []}]})";

class SWFCommandSteps : public SWFExportTest {
protected:
    void stopClients() override {
        // Set here and not at the end of the test that changes it, because a failed assertion
        // would leave that test early.
        LintelSetProduct(0x101);
        SWFExportTest::stopClients();
    }

    // The whole run into <folder>/<name>.swf; the steps' answer.
    std::int32_t exportTo(const std::wstring& name, std::uint32_t& width, std::uint32_t& height) {
        const harness::BuiltDocument built = build(kTwoPages);
        EXPECT_NE(built.database, nullptr);
        const std::filesystem::path movie = folder.path() / (name + L".swf");
        BVFile file;
        file.SetTString(movie.wstring().c_str());
        // The same object has to serve the whole run: the success hook is given only the database,
        // so the output file is known to it only from CreateContextFactory.
        SWFExportSteps steps;
        const GraphicsSmartPtr<IVividocExporter::ExportContextFactory> factory(
            steps.CreateContextFactory(file, preferences.get()));
        EXPECT_TRUE(factory);
        if (!factory) return -1;
        const UID pages[] = {built.uid(10), built.uid(11)};
        const std::int32_t result =
            RunExport(factory.get(), UIDList{built.database, pages, 2}, 0, TSString::FromUTF8("SWF"));
        factory->GetFrameSize(width, height);
        // One hook runs after the page loop. A failed run keeps the loop's own error, while a
        // successful one answers with whatever the success hook returns.
        if (result != 0) {
            steps.OnExportFailed();
            return result;
        }
        return steps.OnExportSucceeded(built.database);
    }
};

TEST_F(SWFCommandSteps, TheMovieIsWrittenAndItsPageCarriesTheCurlMarginAndOpensUnlessTheProductHasNoEditor) {
    preferences->SetGenerateHTML(kTrue);
    preferences->SetViewAfterExport(kTrue);
    PageCurlSettings curl = preferences->GetPageCurlSettings();
    curl.curlEnabled = kTrue;
    preferences->SetPageCurlSettings(curl);
    FitSettings fit;
    fit.method = 1;
    fit.width = 600;
    fit.height = 400;
    preferences->SetFitSettings(fit);
    // The recorder may already hold entries, so the checks compare with the count before the run
    // and not with a fixed number.
    const std::size_t opened = harness::Recorder::EditorOpens().size();

    std::uint32_t width = 0, height = 0;
    ASSERT_EQ(exportTo(L"curl", width, height), 0);
    // The movie's frame keeps the fitted size; the curl margin shows only in the size written into
    // the HTML page, 600 + 200 + 10 = 810 by 400 + 200 + 10 = 610.
    ASSERT_EQ(width, 600u);
    ASSERT_EQ(height, 400u);
    const testing_support::HostToolResult checked =
        testing_support::checkSwfMovies({{folder.path() / L"curl.swf", "CWS", 9}});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const std::string page = testing_support::readFileBytes(folder.path() / L"curl.html");
    // 600 x 400 with page curl: a margin of 2 x 100, and 10 more.
    EXPECT_NE(page.find("width=\"810\" height=\"610\""), std::string::npos) << page;
    ASSERT_EQ(harness::Recorder::EditorOpens().size(), opened + 1);
    EXPECT_NE(harness::Recorder::EditorOpens().back().find("curl.html"), std::string::npos);

    // Only the product changes for the second run, so the page must still be written while the
    // count of opened files stays where the first run left it.
    LintelSetProduct(0x103);
    ASSERT_EQ(exportTo(L"noeditor", width, height), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / L"noeditor.html"));
    EXPECT_EQ(harness::Recorder::EditorOpens().size(), opened + 1);
}

TEST_F(SWFCommandSteps, WithoutGenerateHTMLNoPageIsWrittenOrOpened) {
    preferences->SetGenerateHTML(kFalse);
    // Left on to show that, with no page made, there is nothing to open.
    preferences->SetViewAfterExport(kTrue);
    const std::size_t opened = harness::Recorder::EditorOpens().size();
    std::uint32_t width = 0, height = 0;
    ASSERT_EQ(exportTo(L"plain", width, height), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / L"plain.swf"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / L"plain.html"));
    EXPECT_EQ(harness::Recorder::EditorOpens().size(), opened);
}

}  // namespace
