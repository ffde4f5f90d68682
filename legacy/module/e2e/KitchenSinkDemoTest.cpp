// `brivane tsimport`, the demo's import job: the small sample's whole dump,
// then the kitchen sink's elements per class, both imports ending clean.
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace {

// The "  Class count" lines under the kitchen sink's headline.
std::map<std::string, int> kitchenSinkCounts(const std::string& output) {
    std::map<std::string, int> counts;
    const size_t headline = output.find("\nkitchen sink: ");
    if (headline == std::string::npos) return counts;
    std::istringstream lines(output.substr(output.find('\n', headline + 1) + 1));
    std::string line;
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
        std::istringstream words(line);
        std::string name;
        int count = 0;
        if (words >> name >> count) counts[name] = count;
    }
    return counts;
}

// brivane run in the folder, as a user runs it from where the outputs go; its
// output with the line ends of this side.
testing_support::WindowsProgramResult runTsimport(const std::filesystem::path& folder,
                                                  const std::wstring& arguments) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    auto result = testing_support::runWindowsProgram(testing_support::programBeside(L"brivane.exe"),
                                                     L"tsimport" + arguments, folder);
    std::filesystem::current_path(previous);
    std::erase(result.output, '\r');
    return result;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

TEST(KitchenSinkDemo, TheImportJobImportsTheSampleAndTheKitchenSinkClean) {
    const testing_support::TempDir folder(L"tsimport");
    const auto result = runTsimport(folder.path(), L" --sample");
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    const std::string& output = result.output;
    // Both imports read every element and left nothing behind.
    EXPECT_EQ(occurrences(output, "\nend-read: done\n"), 2u) << output;
    EXPECT_EQ(occurrences(output, "\nelements alive after unload: 0\n"), 2u) << output;
    EXPECT_EQ(occurrences(output, "\nmemory blocks live after unload: 0\n"), 2u) << output;
    EXPECT_EQ(occurrences(output, "\nwarnings: 0\n"), 2u) << output;
    EXPECT_TRUE(std::filesystem::exists(folder / L"brivane-tsimport-sample" / L"kitchen_sink.q65"));

    // One class of each area of the walk; a count of 0 or a missing class
    // means the import dropped that area.
    const std::map<std::string, int> counts = kitchenSinkCounts(output);
    for (const char* name : {"Publication", "ColorList", "MasterSpread", "RegularPage", "ParentStory",
                             "CharacterRun", "RubiRun", "Rectangle", "Picture", "InlineDrawingObject",
                             "TableRow", "Index", "Hyperlink", "TOCStyle"}) {
        const auto found = counts.find(name);
        EXPECT_TRUE(found != counts.end() && found->second > 0) << name << "\n" << output;
    }
}

TEST(KitchenSinkDemo, TheImportJobRunsOnlyOnItsSample) {
    const testing_support::TempDir folder(L"tsimport");
    for (const wchar_t* arguments : {L"", L" extra"}) {
        const auto result = runTsimport(folder.path(), arguments);
        EXPECT_EQ(result.exitCode, 2u) << result.output;
        EXPECT_NE(result.output.find("usage: brivane tsimport --sample"), std::string::npos) << result.output;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / L"sample.q65"));
    EXPECT_FALSE(std::filesystem::exists(folder / L"kitchen_sink.q65"));
}

}  // namespace
