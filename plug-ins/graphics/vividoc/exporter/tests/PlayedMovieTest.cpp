// An interactive export played in the player (tests/harness/PlayExportedMovie.mjs)
// as the HTML page written beside it embeds it: page 1's colour shows first,
// page 2's after the right arrow.
#include "SWFExportFixture.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "vividoc_exporter/MovieHTMLPage.h"
#include "vividoc_exporter/VividocExporter.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc;
using namespace vividoc_testing;

// Exports a two-page document with buttons included into a memory stream, saves the movie, writes
// the HTML page for it and hands both to a Node script that plays them. Each page is filled edge
// to edge with one colour, so a colour alone tells which page is showing. The fixture supplies the
// document, the preferences and the factory, and RunExport drives the page loop. The frame size
// read after the run goes both into the HTML page and to the player.
constexpr const char* kTwoColouredPages = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 400, 300], "items": [{"uid": 100, "rect": [0, 0, 400, 300], "fill": "Red"}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 400, 300], "items": [{"uid": 101, "rect": [0, 0, 400, 300], "fill": "Blue"}]}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}]})";

TEST_F(SWFExportTest, AnInteractiveExportShowsPageOneThenPageTwoAfterTheRightArrow) {
    const harness::BuiltDocument built = build(kTwoColouredPages);
    ASSERT_NE(built.database, nullptr);
    // Preferences have to be set before factory(), which reads them into the exporter's options
    // and settings.
    preferences->SetReaderSpreads(kFalse);
    preferences->SetIncludeButtons(kTrue);
    CVirtualXferBytes bytes;
    CStreamWrite writing(&bytes);
    const auto made = factory(&writing);
    const UID pages[] = {built.uid(10), built.uid(11)};
    const std::int32_t result =
        RunExport(made.get(), UIDList{built.database, pages, 2}, 0, TSString::FromUTF8("SWF"));
    // Reset ahead of the assertion below, since a failing ASSERT would leave the test with buttons
    // still switched on.
    preferences->SetIncludeButtons(kFalse);
    ASSERT_EQ(result, 0);
    std::uint32_t width = 0, height = 0;
    made->GetFrameSize(width, height);
    const std::filesystem::path movie = save(bytes, L"played.swf");
    BVFile movieFile, pageFile;
    movieFile.SetTString(movie.wstring().c_str());
    ASSERT_TRUE(WriteMovieHTMLPage(movieFile, nullptr, std::int32_t(width), std::int32_t(height), &pageFile));

    const std::string harness =
        testing_support::projectSourceDir() + "/plug-ins/graphics/vividoc/exporter/tests/harness/PlayExportedMovie.mjs";
    // The colours go in page order as hex RGB, ff0000 for [1, 0, 0] and 0000ff for [0, 0, 1]; 2>&1
    // puts the script's errors into the output a failure prints.
    const testing_support::HostToolResult played = testing_support::runHostTool(
        "node " + testing_support::shellQuoted(harness) + " " + testing_support::hostPath(movie) + " " +
        std::to_string(width) + " " + std::to_string(height) + " ff0000 0000ff " +
        testing_support::hostPath(movie.parent_path() / L"played.html") + " 2>&1");
    EXPECT_EQ(played.exitCode, 0) << played.output;
}

}  // namespace
