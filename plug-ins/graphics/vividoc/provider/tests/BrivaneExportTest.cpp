// `brivane export` as a user runs it: a document exported to a movie with
// its pages and frame size printed, and damaged input refused with the
// builder's message and no file.
#include "support/FileBytes.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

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

}  // namespace
