// The host's panel windows: real top-level windows of the class
// BrivaneHostPanel, painted in the panel face, pictured as PNG files that
// outside readers accept.
#include "lintel/InterfaceColors.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "trellis/inspect/PanelWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring classOf(HWND window) {
    // Room for 63 characters and the null; a longer class name would be cut.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

TEST(PanelWindows, EachShownPanelIsAVisibleTopLevelWindowOfTheHostClass) {
    // Later counts are compared with this one, so panels left open by other tests in the process
    // do not matter.
    const int before = TrellisPanelWindowCount();
    HWND first = TrellisOpenPanelWindow(L"Buttons", 200, 120);
    HWND second = TrellisOpenPanelWindow(L"Tab Order", 150, 90);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TrellisPanelWindowCount(), before + 2);
    for (HWND panel : {first, second}) {
        EXPECT_EQ(classOf(panel), kTrellisPanelWindowClass);
        // GA_ROOT walks up the chain of parents, so a window that is its own root is nobody's
        // child.
        EXPECT_EQ(GetAncestor(panel, GA_ROOT), panel);
        EXPECT_TRUE(IsWindowVisible(panel));
    }
    wchar_t title[32] = {};
    GetWindowTextW(first, title, 32);
    EXPECT_STREQ(title, L"Buttons");
    RECT client;
    GetClientRect(first, &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. They must
    // equal the size asked for, with the caption and borders lying outside it.
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 120);

    TrellisClosePanelWindow(first);
    TrellisClosePanelWindow(second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(TrellisPanelWindowCount(), before);
}

TEST(PanelWindows, RefusesSizesOutsideTheLimitsAndClosesOnlyPanels) {
    // One case each for a zero width, a negative height and a width just above 4096.
    for (const auto& [width, height] : {std::pair{0, 10}, {10, -1}, {4097, 10}})
        EXPECT_EQ(TrellisOpenPanelWindow(L"x", width, height), nullptr) << width << "x" << height;
    // A window of a system class, valid but not a panel, to show that closing goes by the kind of
    // window and not just by a live handle.
    HWND other =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    TrellisClosePanelWindow(other);
    EXPECT_TRUE(IsWindow(other)) << "not a panel: left alone";
    DestroyWindow(other);
    // Passes if the call simply returns: null has to be accepted.
    TrellisClosePanelWindow(nullptr);
}

TEST(PanelWindows, RenderingGivesAPngOfThePanelFace) {
    HWND panel = TrellisOpenPanelWindow(L"Buttons", 64, 32);
    ASSERT_NE(panel, nullptr);
    const testing_support::TempDir folder(L"panel-render");
    const auto file = folder / L"panel.png";
    ASSERT_EQ(TrellisRenderWindowPNG(panel, file.c_str()), 1);
    TrellisClosePanelWindow(panel);
    // The handle is dead by now. Rendering must report 0 and leave neither the picture nor its
    // .partial file behind.
    EXPECT_EQ(TrellisRenderWindowPNG(panel, (folder / L"gone.png").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / L"gone.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / L"gone.png.partial"));

    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    // A second reader decodes the picture and prints its size and the set of its colours. A set
    // with one member shows that all 64 by 32 pixels have the face colour.
    const auto read = testing_support::runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
print(image.size, set(image.getdata()))
)",
                                                 {testing_support::hostPath(file)});
    EXPECT_EQ(read.exitCode, 0) << read.output;
    const InterfaceColor face = kInterfacePanelFace;
    EXPECT_EQ(read.output, "(64, 32) {(" + std::to_string(face.red) + ", " + std::to_string(face.green) +
                               ", " + std::to_string(face.blue) + ")}\n");
}

// A part of the window, such as one widget's frame: cut to the client area,
// refused with no file when none of it lies there.
TEST(PanelWindows, RenderingAnAreaGivesThePartInsideTheWindow) {
    HWND panel = TrellisOpenPanelWindow(L"Buttons", 64, 32);
    ASSERT_NE(panel, nullptr);
    const testing_support::TempDir folder(L"panel-area");
    // In a client area of 64 by 32, the first lies wholly inside and gives 30 - 10 by 20 - 4, or
    // 20 by 16. The second is cut to 64 - 50 by 32 - 20, or 14 by 12. The third starts at x 64,
    // just past the last column, 63, so nothing of it is left.
    const RECT inside{10, 4, 30, 20}, across{50, 20, 90, 60}, outside{64, 0, 80, 10};
    const auto part = folder / L"inside.png", cut = folder / L"across.png", none = folder / L"outside.png";
    EXPECT_EQ(TrellisRenderWindowAreaPNG(panel, &inside, part.c_str()), 1);
    EXPECT_EQ(TrellisRenderWindowAreaPNG(panel, &across, cut.c_str()), 1);
    EXPECT_EQ(TrellisRenderWindowAreaPNG(panel, &outside, none.c_str()), 0);
    // A null area is refused rather than taken as the whole window. It uses the same path as the
    // outside area, so one check for a missing file covers both.
    EXPECT_EQ(TrellisRenderWindowAreaPNG(panel, nullptr, none.c_str()), 0);
    TrellisClosePanelWindow(panel);
    EXPECT_FALSE(std::filesystem::exists(none));

    const auto read = testing_support::runPython(R"(
import sys
from PIL import Image
for name in sys.argv[1:]:
    image = Image.open(name).convert('RGB')
    print(image.size, len(set(image.getdata())))
)",
                                                 {testing_support::hostPath(part), testing_support::hostPath(cut)});
    // The 1 after each size is the number of colours found: a cut picture holds one flat colour
    // and no unpainted edge.
    EXPECT_EQ(read.output, "(20, 16) 1\n(14, 12) 1\n") << read.output;
}

}  // namespace
