// `brivane configure-plugins`: the demo's two runs, and a script of the
// user's that the command refuses at the line it cannot read.
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/PictureText.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

namespace {

testing_support::WindowsProgramResult runCommand(const std::filesystem::path& folder,
                                                 const std::wstring& arguments) {
    return testing_support::runWindowsProgram(testing_support::programBeside(L"brivane.exe"),
                                              L"configure-plugins " + arguments, folder);
}

TEST(ConfigurePluginsCommand, OKKeepsTheCopyForTheRestartAndCancelChangesNothing) {
    testing_support::TempDir scratch;
    const auto result = runCommand(scratch.path(), L"--sample \"" + (scratch / L"sample").wstring() + L"\"");
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    const auto cancelled = result.output.find("-- the same, Cancel");
    ASSERT_NE(cancelled, std::string::npos) << result.output;
    const std::string accepted = result.output.substr(0, cancelled), rest = result.output.substr(cancelled);
    EXPECT_NE(accepted.find("  * Only required"), std::string::npos) << accepted;
    EXPECT_NE(accepted.find("PlugInConfig.txt changed"), std::string::npos);
    EXPECT_NE(accepted.find("the current set's plug-ins loaded, the others not"), std::string::npos);
    EXPECT_EQ(rest.find("Only required"), std::string::npos) << rest;
    EXPECT_NE(rest.find("  * All Plug-ins"), std::string::npos);
    EXPECT_NE(rest.find("PlugInConfig.txt unchanged"), std::string::npos);

    const auto png = scratch / L"sample" / L"configure-plugins.png";
    ASSERT_TRUE(std::filesystem::exists(png));
    const auto checked = testing_support::runHostTool("pngcheck -q " + testing_support::hostPath(png));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

TEST(ConfigurePluginsCommand, AScriptLineItCannotReadIsNamed) {
    testing_support::TempDir scratch;
    const auto script = scratch.path() / L"script.txt";
    // An unknown verb, and numbers that are not whole.
    for (const auto& [text, said] : {std::pair{"choose 0xB10A 1\nwave 3\ncancel\n", "script line 2: cannot read \"wave 3\""},
                                     std::pair{"click 0xB10Ax\ncancel\n", "script line 1: cannot read \"click 0xB10Ax\""},
                                     std::pair{"choose 0xB10A 1st\ncancel\n", "script line 1: cannot read \"choose 0xB10A 1st\""}}) {
        testing_support::writeFileBytes(script, text);
        const auto result = runCommand(scratch.path(), L"--script \"" + script.wstring() + L"\"");
        EXPECT_EQ(result.exitCode, 1u);
        EXPECT_NE(result.output.find(said), std::string::npos) << result.output;
    }
}

// A script that breaks the dialog's protocol fails the run with the
// violation itself on standard error, and no picture is written: a dialog
// its script leaves open, and a step after the dialog closed (the sample's
// accepted copy, then one OK too many).
TEST(ConfigurePluginsCommand, AScriptThatBreaksTheProtocolFailsWithItsCauseAndWritesNoPicture) {
    const struct {
        const char* script;
        const char* cause;
    } cases[] = {
        {"click 0xB10E\n", "left open by its script: cancelled"},
        {"choose 0xB10A 2\nname Only required\nclick 0xB10E\nok\nok\n", "acts on a closed dialog"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir scratch;
        const auto work = scratch / L"work";
        std::filesystem::create_directory(work);
        testing_support::writeFileBytes(work / L"script.txt", c.script);
        const auto result = testing_support::runWindowsProgramIn(
            testing_support::programBeside(L"brivane.exe"),
            L"configure-plugins --script script.txt --png dialog.png", work, scratch.path());
        EXPECT_EQ(result.exitCode, 1u) << c.script << result.out << result.err;
        const auto violation = result.err.find("protocol violation: ");
        EXPECT_NE(violation, std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.cause, violation), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("the restart"), std::string::npos) << result.err;
        EXPECT_EQ(result.out.find("protocol violation"), std::string::npos) << result.out;
        EXPECT_FALSE(std::filesystem::exists(work / L"dialog.png")) << c.script;
        EXPECT_EQ(testing_support::readFileBytes(work / L"script.txt"), c.script);
        const auto left =
            std::distance(std::filesystem::directory_iterator(work), std::filesystem::directory_iterator());
        EXPECT_EQ(left, 1) << "only the script is left";
    }
}

// The dialog's picture after a run: the view's size, the check mark of the
// enabled plug-ins' rows inside the list, the list's scroll bar, its
// controls' labels and the rows' marks beside the bar.
TEST(ConfigurePluginsCommand, ThePictureOfTheDialogShowsItsRowsAndLabels) {
    testing_support::TempDir scratch;
    const auto script = scratch.path() / L"script.txt";
    const auto png = scratch.path() / L"dialog.png";
    testing_support::writeFileBytes(script, "cancel\n");
    const auto result = runCommand(scratch.path(), L"--script \"" + script.wstring() + L"\" --png \"" +
                                                       png.wstring() + L"\"");
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(png));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    // Every button, check box and label shows its text: a button's inside its
    // frame, a box's right of its square, a label's and the set drop-down's in
    // their frames (the layout's, at the picture's origin).
    std::vector<testing_support::PictureArea> areas = {{"Set label", 10, 10, 60, 28},
                                                       {"set drop-down", 68, 12, 362, 26},
                                                       {"Display label", 10, 310, 100, 326}};
    const std::pair<const char*, int> buttons[] = {{"OK", 10},      {"Cancel", 40},    {"Duplicate", 80},
                                                   {"Rename", 110}, {"Delete", 140},   {"Import", 180},
                                                   {"Export", 210}, {"Show Info", 250}};
    for (const auto& [name, top] : buttons) areas.push_back({name, 397, top + 2, 508, top + 23});
    const std::pair<const char*, std::pair<int, int>> boxes[] = {
        {"Enabled", {10, 330}},     {"Disabled", {135, 330}}, {"Tolvo", {260, 330}},
        {"Third Party", {10, 355}}, {"Required", {135, 355}}, {"Optional", {260, 355}}};
    for (const auto& [name, at] : boxes)
        areas.push_back({name, at.first + 15, at.second, at.first + 120, at.second + 18});
    const auto labels = testing_support::areasWithoutText(png, areas);
    EXPECT_EQ(labels.exitCode, 0) << labels.output;

    // One run of PIL reads the picture's size, marks and scroll bar, then the
    // rows: they lay out beside the scroll bar, each row's two marks, Tolvo's
    // and the load state's, whole in the two cells of the row's height left of
    // the bar, their ink centred in the cell.
    const auto read = testing_support::runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
marks = sum(1 for x in range(10, 380) for y in range(36, 300) if image.getpixel((x, y)) == (0, 128, 0))
# More plug-ins than rows in sight: the list's scroll bar down its right edge,
# its thumb in the panel face on the track's field.
strip = [image.getpixel((x, y)) for x in range(371, 379) for y in range(37, 299)]
bar = strip.count((236, 233, 216)) > 100 and strip.count((255, 255, 255)) > 100
print('%dx%d %s%s' % (image.size + ('check marks' if marks else 'none', ', scroll bar' if bar else '')))
LIST_TOP, BAR_LEFT, ROW, ROWS, FAR = 36, 370, 19, 13, 120
faults, tolvo, loaded = [], 0, 0
for n in range(ROWS):
    top = LIST_TOP + ROW * n
    for cell, left in (('Tolvo', BAR_LEFT - 2 * ROW), ('load', BAR_LEFT - ROW)):
        area = image.crop((left, top, left + ROW, top + ROW))
        ground = max(area.getcolors(ROW * ROW))[1]
        ink = [(i % ROW, p) for i, p in enumerate(area.getdata()) if sum(abs(a - b) for a, b in zip(p, ground)) > FAR]
        if not ink:
            continue
        xs = [x for x, _ in ink]
        if abs((min(xs) + max(xs)) / 2 - (ROW - 1) / 2) > 1.5 or min(xs) == 0 or max(xs) == ROW - 1:
            faults.append('row %d: %s mark not whole in its cell (x %d..%d)' % (n, cell, min(xs), max(xs)))
        blue = any(p[2] > p[0] + 60 for _, p in ink)
        tolvo += cell == 'Tolvo' and blue
        loaded += cell == 'load' and not blue
print('Tolvo marks %s, load marks %s' % ('seen' if tolvo else 'none', 'seen' if loaded else 'none'))
print('\n'.join(faults), end='')
)",
                                                 {testing_support::hostPath(png)});
    EXPECT_EQ(read.output, "520x400 check marks, scroll bar\nTolvo marks seen, load marks seen\n");
}

}  // namespace
