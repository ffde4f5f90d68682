// `brivane welcome`: the demo's sample in each locale, judged by what the
// command prints of the screen and, with pngcheck and PIL, by its pictures.
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each picture's size and the colour of the dialog's ground near its corner,
// a line each.
constexpr const char* kReadPicture = R"(
import sys
from PIL import Image
for path in sys.argv[1:]:
    shot = Image.open(path).convert('RGB')
    print('%dx%d' % shot.size, shot.getpixel((640, 470)))
)";

// Each run lists the three recent files (one named in Japanese) in order from
// the first button, has its animation area told what to play, clicks the
// start-up toggle (which turns the preference off) and the first help page
// (which reaches the help client), and pictures the dialog.
TEST(WelcomeCommand, TheDemoListsTheRecentFilesClicksAndPicturesInEachLocale) {
    const testing_support::TempDir scratch;
    auto result = testing_support::runWindowsProgram(
        testing_support::programBeside(L"brivane.exe"),
        L"welcome --sample \"" + (scratch / L"sample").wstring() + L"\"", scratch.path());
    std::erase(result.output, '\r');
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    const std::string& out = result.output;
    const auto english = out.find("locale en_US:\n"), french = out.find("locale fr_FR:\n");
    ASSERT_NE(english, std::string::npos) << out;
    ASSERT_NE(french, std::string::npos) << out;
    ASSERT_LT(english, french) << out;
    const struct {
        std::string printed;
        const wchar_t* picture;
    } runs[] = {{out.substr(english, french - english), L"welcome.png"},
                {out.substr(french), L"welcome-fr_FR.png"}};
    // Both pictures are judged at the end by one run of each host tool.
    std::vector<std::string> pictures;
    for (const auto& run : runs) {
        const std::string& printed = run.printed;
        EXPECT_NE(printed.find("from the Help menu: the dialog shows\n"
                               "recent column:\n"
                               "  0x1A51E \"Brochure.bvd\"\n"
                               "  0x1A51F \"Catalogue.bvd\"\n"
                               "  0x1A520 \"\xE4\xBC\x9A\xE7\xA4\xBE\xE6\xA1\x88\xE5\x86\x85.bvd\"\n"
                               "  0x1A507 "),
                  std::string::npos)
            << printed;
        EXPECT_NE(printed.find("animation area:\n  load "), std::string::npos) << printed;
        EXPECT_NE(printed.find("click 0x1A508\nclick 0x1A519\npicture written\n"), std::string::npos)
            << printed;
        EXPECT_NE(printed.find("show at start-up: off\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find("\npage TH_GETTINGSTARTED\n"), std::string::npos) << printed;

        const auto png = scratch / L"sample" / run.picture;
        ASSERT_TRUE(std::filesystem::exists(png));
        pictures.push_back(testing_support::hostPath(png));
    }
    const auto checked = testing_support::pngcheckAll(pictures);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const auto read = testing_support::runPython(kReadPicture, pictures);
    EXPECT_EQ(read.output, "650x480 (238, 238, 238)\n650x480 (238, 238, 238)\n");
}

}  // namespace
