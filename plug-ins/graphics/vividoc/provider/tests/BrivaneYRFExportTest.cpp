// `brivane export` writing YRF as a user runs it: a package through the
// export formats and, with --format YRF, the document with its library
// folder beside it; both judged by outside tools. An unknown format is
// refused; a missing folder gives the open-file error and leaves nothing.
#include "YRFOutputCheck.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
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

std::wstring quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

TEST(BrivaneYRFExport, APackageAndAFolderEachPassEveryOutsideCheck) {
    const testing_support::TempDir folder(L"brivane-yrf");
    testing_support::writeFileBytes(folder / L"doc.json", kTwoPages);
    // The folder form is written without --out: beside the description, as doc.xml.
    struct Case {
        const wchar_t* format;
        const wchar_t* out;
        bool named;
        bool packaged;
    };
    for (const Case& c :
         {Case{L"PackagedYRF", L"out.yrf", true, true}, Case{L"YRF", L"doc.xml", false, false}}) {
        const auto run =
            brivaneExport(folder, quoted(folder / L"doc.json") + L" --format " + c.format +
                                      (c.named ? L" --out " + quoted(folder / c.out) : std::wstring()));
        EXPECT_EQ(run.exitCode, 0u) << run.output;
        EXPECT_NE(run.output.find(testing_support::utf8(std::filesystem::path(c.out))), std::string::npos)
            << run.output;
        EXPECT_EQ(vividoc_testing::expectGoodYRFOutput(folder / c.out, c.packaged), 2) << run.output;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / L"LIBRARY"));
}

// A second document exported in the folder form into the folder of a first
// would put its pages over the first's in the one library folder: it is
// refused with a reason, and the first document and its library stay as
// they were; the first exported again replaces its own library.
TEST(BrivaneYRFExport, ASecondDocumentDoesNotTakeTheLibraryOfTheFirst) {
    const testing_support::TempDir folder(L"brivane-yrf");
    testing_support::writeFileBytes(folder / L"a.json", kTwoPages);
    testing_support::writeFileBytes(
        folder / L"b.json",
        R"({"hostdoc": 1, "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 300], "items": []}]})");
    const auto first = brivaneExport(folder, quoted(folder / L"a.json") + L" --format YRF");
    ASSERT_EQ(first.exitCode, 0u) << first.output;
    const auto contents = [&] {
        std::vector<std::pair<std::filesystem::path, std::string>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file() && entry.path().filename() != L"program-output.txt")
                files.emplace_back(entry.path(), testing_support::readFileBytes(entry.path()));
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = contents();
    const auto second = brivaneExport(folder, quoted(folder / L"b.json") + L" --format YRF");
    EXPECT_EQ(second.exitCode, 1u) << second.output;
    EXPECT_NE(second.output.find("cannot write " + testing_support::utf8(folder / L"b.xml") + ": "),
              std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find("is the library of " + testing_support::utf8(folder / L"a.xml")), std::string::npos)
        << second.output;
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(vividoc_testing::expectGoodYRFOutput(folder / L"a.xml", false), 2);
    const auto again = brivaneExport(folder, quoted(folder / L"a.json") + L" --format YRF");
    EXPECT_EQ(again.exitCode, 0u) << again.output;
    EXPECT_EQ(vividoc_testing::expectGoodYRFOutput(folder / L"a.xml", false), 2);
}

TEST(BrivaneYRFExport, AnUnknownFormatIsRefusedAndNothingIsWritten) {
    const testing_support::TempDir folder(L"brivane-yrf");
    // The description alone in a folder of its own, where a default output would go.
    const std::filesystem::path place = folder / L"in";
    std::filesystem::create_directory(place);
    testing_support::writeFileBytes(place / L"doc.json", kTwoPages);
    const auto run = brivaneExport(folder, quoted(place / L"doc.json") + L" --format yrf");
    EXPECT_EQ(run.exitCode, 2u) << run.output;
    EXPECT_NE(run.output.find("unknown format yrf (SWF, PackagedYRF or YRF)"), std::string::npos)
        << run.output;
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(place))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::filesystem::path>{L"doc.json"});
}

TEST(BrivaneYRFExport, AMissingFolderIsSaidAndLeavesNothing) {
    const testing_support::TempDir folder(L"brivane-yrf");
    testing_support::writeFileBytes(folder / L"doc.json", kTwoPages);
    for (const wchar_t* format : {L"PackagedYRF", L"YRF"}) {
        const auto run = brivaneExport(folder, quoted(folder / L"doc.json") + L" --format " + format +
                                                   L" --out " + quoted(folder / L"none" / L"out.yrf"));
        EXPECT_EQ(run.exitCode, 1u) << run.output;
        EXPECT_NE(run.output.find("cannot write " + testing_support::utf8(folder / L"none" / L"out.yrf") + ": "),
                  std::string::npos)
            << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / L"none"));
}

}  // namespace
