// `brivane layers`: the demo's sample clicked through, judged by the layers
// it prints and by pngcheck on the panel's picture.
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The sample's verbs: Notes shown, a new layer at the top, Artwork made
// active and every other layer hidden by Hide Others, Background made active
// and unlocked by its options. Each layer, topmost first: v when shown, l when
// locked, * when active.
constexpr const char* kSampleResult = "Layer 4\nNotes\nArtwork v\nBackground *\n";

TEST(LayersCommand, TheDemoClicksThroughItsSampleAndPicturesThePanel) {
    const testing_support::TempDir scratch;
    auto result = testing_support::runWindowsProgram(
        testing_support::programBeside(L"brivane.exe"),
        L"layers --sample \"" + (scratch / L"sample").wstring() + L"\"", scratch.path());
    std::erase(result.output, '\r');
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    // After the line that names the sample's folder.
    const auto printed = result.output.find('\n');
    ASSERT_NE(printed, std::string::npos) << result.output;
    EXPECT_EQ(result.output.substr(printed + 1), kSampleResult);

    const std::filesystem::path png = scratch / L"sample" / L"layers.png";
    ASSERT_TRUE(std::filesystem::exists(png));
    const auto checked = testing_support::runHostTool("pngcheck -q " + testing_support::hostPath(png));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

}  // namespace
