// `brivane canvas` on the sample plug-in's layout and sheet, and on a damaged
// layout: the picture passes pngcheck and PIL sees the views painted on the
// canvas, nothing left unpainted; a layout that cannot be built writes no
// picture. (The canvas's own tests read each view's label in the picture.)
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::filesystem::path sampleFile(const std::string& name) {
    return std::filesystem::u8path(testing_support::projectSourceDir()) /
           "plug-ins/shell/tests/sample/resources/canvas" / name;
}

testing_support::WindowsProgramResult runCanvas(const std::filesystem::path& folder,
                                                const std::wstring& arguments) {
    return testing_support::runWindowsProgram(testing_support::programBeside(L"brivane.exe"),
                                              L"canvas " + arguments, folder);
}

std::wstring quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

TEST(BrivaneCanvas, TheSampleLayoutIsPicturedAsAValidPngWithItsViewsPainted) {
    const testing_support::TempDir temp(L"brivane-canvas");
    const auto png = temp / L"canvas.png";
    const auto run = runCanvas(temp.path(), quoted(sampleFile("sheet.adm")) + L" " +
                                                quoted(sampleFile("layout.eve")) + L" --png " + quoted(png));
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("canvas: 720 x 120"), std::string::npos) << run.output;
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(png));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    // The canvas colour fills the corner; other colours are the views, inside
    // the picture's upper part where the layout puts them.
    const auto seen = testing_support::runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
width, height = image.size
background = image.getpixel((width - 1, height - 1))
painted = [(x, y) for y in range(height) for x in range(width) if image.getpixel((x, y)) != background]
xs = [x for x, _ in painted]
ys = [y for _, y in painted]
unpainted = sum(1 for pixel in image.getdata() if pixel == (0, 0, 0))
print(width, height, len(painted), min(xs), min(ys), max(xs), max(ys), unpainted)
)",
                                                 {testing_support::hostPath(png)});
    ASSERT_EQ(seen.exitCode, 0) << seen.output;
    std::istringstream in(seen.output);
    int width = 0, height = 0, painted = 0, left = 0, top = 0, right = 0, bottom = 0, unpainted = -1;
    in >> width >> height >> painted >> left >> top >> right >> bottom >> unpainted;
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 120);
    EXPECT_GT(painted, 100);
    EXPECT_LT(bottom, height - 1);
    EXPECT_LT(right, width - 1);
    // The labels read as the host's texts ("Enabled"), not as their keys
    // ("$$$/SampleShell/Enabled=Enabled"), which reach past the middle.
    EXPECT_LT(right, width / 2);
    // The picture's bitmap starts black, which no part of the canvas is: the
    // number edit's native field, a child window, is printed with the canvas.
    EXPECT_EQ(unpainted, 0);
}

TEST(BrivaneCanvas, ALayoutThatCannotBeBuiltFailsWithoutAPicture) {
    const testing_support::TempDir temp(L"brivane-canvas-bad");
    const auto layout = temp / L"broken.eve";
    std::ofstream(layout, std::ios::binary) << "layout l { view dialog(name: 'x') { checkbox(";
    const auto png = temp / L"canvas.png";
    const auto run = runCanvas(temp.path(), quoted(sampleFile("sheet.adm")) + L" " + quoted(layout) +
                                                L" --png " + quoted(png));
    EXPECT_EQ(run.exitCode, 1u) << run.output;
    EXPECT_NE(run.output.find("the layout could not be shown"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
