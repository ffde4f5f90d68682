// `brivane export` as a user runs it: a document exported to a movie with
// its pages and frame size printed, damaged input refused with the builder's
// message and no file, and the demo's sample, whose story reaches the movie,
// the package and the player's screen.
#include "support/FileBytes.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

testing_support::WindowsProgramResult brivaneExport(const testing_support::TempDir& folder,
                                                    const std::wstring& arguments) {
    return testing_support::runWindowsProgram(testing_support::programBeside(L"brivane.exe"),
                                              L"export " + arguments, folder.path());
}

constexpr const char* kTwoPages = R"({"hostdoc": 1, "paints": {"Red": {"rgb": [1, 0, 0]}}, "pages": [
  {"uid": 10, "name": "1", "bounds": [0, 0, 200, 100], "items": [{"uid": 100, "rect": [0, 0, 50, 50], "fill": "Red"}]},
  {"uid": 11, "name": "2", "bounds": [0, 0, 200, 100]}]})";

TEST(BrivaneExport, WritesTheMovieAndPrintsItsPagesAndFrame) {
    const testing_support::TempDir folder(L"brivane-export");
    testing_support::writeFileBytes(folder / L"doc.json", kTwoPages);
    const auto run = brivaneExport(folder, L"\"" + (folder / L"doc.json").wstring() + L"\" --out \"" +
                                               (folder / L"out.swf").wstring() + L"\"");
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("out.swf"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("2 frames of 200 x 100 pixels"), std::string::npos) << run.output;
    const auto checked = testing_support::checkSwfMovies({{folder / L"out.swf", "CWS", 9}});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

TEST(BrivaneExport, RefusesDamagedInputAndWritesNothing) {
    const testing_support::TempDir folder(L"brivane-export");
    struct Case {
        const char* json;
        const char* said;
    };
    for (const Case& c : {Case{R"({"hostdoc": 1, "pages": [)", "damaged.json:"},
                          Case{R"({"hostdoc": 1, "pages": [{"uid": 1, "oops": 2}]})", "damaged.json:"}}) {
        testing_support::writeFileBytes(folder / L"damaged.json", c.json);
        const auto run = brivaneExport(folder, L"\"" + (folder / L"damaged.json").wstring() + L"\"");
        EXPECT_EQ(run.exitCode, 1u) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(folder / L"damaged.swf"));
    }
    testing_support::writeFileBytes(folder / L"doc.json", kTwoPages);
    const auto missing = brivaneExport(folder, L"\"" + (folder / L"doc.json").wstring() + L"\" --out \"" +
                                                   (folder / L"none" / L"out.swf").wstring() + L"\"");
    EXPECT_EQ(missing.exitCode, 1u) << missing.output;
    EXPECT_NE(missing.output.find("cannot write " + testing_support::utf8(folder / L"none" / L"out.swf") + ": "),
              std::string::npos)
        << missing.output;
    EXPECT_FALSE(std::filesystem::exists(folder / L"none"));
}

// The sample's story, "Hello world" and "Second one" in the frame at (50,
// 100) of page 1, once left out of every export: each line is a text record
// of the movie, static text of the package's first spread, and blue ink in the
// player's first frame where the frame puts it.
TEST(BrivaneExport, TheSamplesStoryReachesTheMovieThePackageAndThePlayersFirstFrame) {
    const testing_support::TempDir folder(L"brivane-export");
    const std::filesystem::path sample = folder / L"sample";
    const auto run = testing_support::runWindowsProgram(testing_support::programBeside(L"brivane.exe"),
                                                        L"export --sample \"" + sample.wstring() + L"\"",
                                                        folder.path());
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    const std::filesystem::path movie = sample / L"sample.swf";
    const auto checked = testing_support::checkSwfMovies({{movie, "CWS", 9}});
    ASSERT_EQ(checked.exitCode, 0) << checked.output;
    const std::vector<std::string> texts = testing_support::swfTextRecords(checked.output);
    for (const char* line : {"Hello world", "Second one", "Shown <text> & more"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), line), 1) << line << "\n" << checked.output;

    const auto spread = testing_support::runHostTool("unzip -p " + testing_support::hostPath(sample / L"sample.yrf") +
                                                     " LIBRARY/Spread_1.xml");
    ASSERT_EQ(spread.exitCode, 0) << spread.output;
    for (const char* line : {"<characters>Hello world</characters>", "<characters>Second one</characters>"})
        EXPECT_NE(spread.output.find(line), std::string::npos) << line << "\n" << spread.output;

    // The page lies at the stage's left, a point a pixel; 12-point lines one
    // leading apart from the frame's top.
    const std::string harness = testing_support::projectSourceDir() +
                                "/plug-ins/graphics/vividoc/provider/tests/harness/PlayPointerSteps.mjs";
    const auto played = testing_support::runHostTool(
        "node " + testing_support::shellQuoted(harness) + " " + testing_support::hostPath(movie) +
        " 600 400 see:70:55:ff0000 ink:50:100:60:14:0000ff ink:50:115:60:14:0000ff see:200:150:ffffff 2>&1");
    EXPECT_EQ(played.exitCode, 0) << played.output;
}

}  // namespace
