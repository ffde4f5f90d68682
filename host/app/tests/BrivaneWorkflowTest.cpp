// `brivane workflow`: what its demo job prints and pictures, a user's
// document played step by step, and command lines that are refused before
// anything is written.
#include "support/HostTool.h"
#include "support/PictureText.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

testing_support::WindowsProgramResult brivaneWorkflow(const testing_support::TempDir& folder,
                                                      const std::wstring& arguments) {
    auto result = testing_support::runWindowsProgram(testing_support::programBeside(L"brivane.exe"),
                                                     L"workflow " + arguments, folder.path());
    std::erase(result.output, '\r');
    return result;
}

std::wstring quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

// Story 300 is available, 301 checked out here; 302 is not managed.
constexpr const char* kTwoStories = R"({"hostdoc": 1, "name": "Desk.bvnd",
  "pages": [{"uid": 10, "items": [{"uid": 100, "frame": [0, 0, 200, 80], "story": 300},
                                  {"uid": 101, "frame": [0, 120, 200, 200], "story": 301},
                                  {"uid": 102, "frame": [0, 240, 200, 320], "story": 302}]}],
  "stories": [{"uid": 300, "paragraphs": ["Lead"]}, {"uid": 301, "paragraphs": ["Here"]},
              {"uid": 302, "paragraphs": ["Plain"]}],
  "workflow": {"stories": [{"story": 300, "file": "Lead.txt"}, {"story": 301, "file": "Here.txt", "lock": {}}]}})";

struct BrivaneWorkflow : ::testing::Test {
    void SetUp() override { std::ofstream(document, std::ios::binary) << kTwoStories; }

    const testing_support::TempDir folder{L"brivane-workflow"};
    const std::filesystem::path document = folder / L"desk.json";
    const std::filesystem::path png = folder / L"view.png";
};

// What the command printed of where a frame lies in its picture:
// "  frame 100 in the picture: 40,40 to 220,100".
struct PicturedFrame {
    int frame, left, top, right, bottom;
};

std::vector<PicturedFrame> picturedFrames(const std::string& output) {
    std::vector<PicturedFrame> frames;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        PicturedFrame f{};
        if (std::sscanf(line.c_str(), "  frame %d in the picture: %d,%d to %d,%d", &f.frame, &f.left, &f.top,
                        &f.right, &f.bottom) == 5)
            frames.push_back(f);
    }
    return frames;
}

// The demo's sample, played: another user takes the available story, which
// shows once the currency task has been through the stories; this user checks
// in; a story joins an assignment; the story checked out elsewhere changes on
// disk. Lock changes show once the currency task has recorded them (its first
// run at 30 s, the next pass 3.2 s later), each with its story-lock signal
// (the out-of-date story is told of too); a changed file shows at once.
constexpr const char* kSampleResult = R"printed(open
  signals: 0x16302
  frame 100: adornment 0x18F03, story 300 icon 1000, tip ""Lead.txt" is available for anyone to edit."
  frame 101: adornment 0x18F03, story 301 icon 1002, tip "You are currently editing "Here.txt"."
  frame 102: adornment 0x18F03, story 302 icon 1006, tip ""Robin" is currently editing "Other.txt" in Scrivlet from document "Desk.bvnd"."
  frame 103: adornment 0x18F03, story 303 icon 1006, tip "You are currently editing "Elsewhere.txt" in another frame."
  frame 105: adornment 0x18F03, story 305 icon 1001, tip ""Late.txt" is checked in and out of date."
  frame 106: adornment 0x18F03, story 306 icon 1008, tip ""Gone.txt" cannot be located."
event check-out-by-other:300
  signals: none
  frame 100: adornment 0x18F03, story 300 icon 1000, tip ""Lead.txt" is available for anyone to edit."
  frame 101: adornment 0x18F03, story 301 icon 1002, tip "You are currently editing "Here.txt"."
  frame 102: adornment 0x18F03, story 302 icon 1006, tip ""Robin" is currently editing "Other.txt" in Scrivlet from document "Desk.bvnd"."
  frame 103: adornment 0x18F03, story 303 icon 1006, tip "You are currently editing "Elsewhere.txt" in another frame."
  frame 105: adornment 0x18F03, story 305 icon 1001, tip ""Late.txt" is checked in and out of date."
  frame 106: adornment 0x18F03, story 306 icon 1008, tip ""Gone.txt" cannot be located."
advance 30000
  signals: 0x18F02 0x18F02
  frame 100: adornment 0x18F03, story 300 icon 1006, tip ""Robin" is currently editing "Lead.txt" in Scrivlet from document "Elsewhere.bvnd"."
  frame 101: adornment 0x18F03, story 301 icon 1002, tip "You are currently editing "Here.txt"."
  frame 102: adornment 0x18F03, story 302 icon 1006, tip ""Robin" is currently editing "Other.txt" in Scrivlet from document "Desk.bvnd"."
  frame 103: adornment 0x18F03, story 303 icon 1006, tip "You are currently editing "Elsewhere.txt" in another frame."
  frame 105: adornment 0x18F03, story 305 icon 1001, tip ""Late.txt" is checked in and out of date."
  frame 106: adornment 0x18F03, story 306 icon 1008, tip ""Gone.txt" cannot be located."
event check-in:301
  signals: 0x8C0E
  frame 100: adornment 0x18F03, story 300 icon 1006, tip ""Robin" is currently editing "Lead.txt" in Scrivlet from document "Elsewhere.bvnd"."
  frame 101: adornment 0x18F03, story 301 icon 1002, tip "You are currently editing "Here.txt"."
  frame 102: adornment 0x18F03, story 302 icon 1006, tip ""Robin" is currently editing "Other.txt" in Scrivlet from document "Desk.bvnd"."
  frame 103: adornment 0x18F03, story 303 icon 1006, tip "You are currently editing "Elsewhere.txt" in another frame."
  frame 105: adornment 0x18F03, story 305 icon 1001, tip ""Late.txt" is checked in and out of date."
  frame 106: adornment 0x18F03, story 306 icon 1008, tip ""Gone.txt" cannot be located."
event assign:305
  signals: 0xA401
  frame 100: adornment 0x18F03, story 300 icon 1006, tip ""Robin" is currently editing "Lead.txt" in Scrivlet from document "Elsewhere.bvnd"."
  frame 101: adornment 0x18F03, story 301 icon 1002, tip "You are currently editing "Here.txt"."
  frame 102: adornment 0x18F03, story 302 icon 1006, tip ""Robin" is currently editing "Other.txt" in Scrivlet from document "Desk.bvnd"."
  frame 103: adornment 0x18F03, story 303 icon 1006, tip "You are currently editing "Elsewhere.txt" in another frame."
  frame 105: adornment 0x18F03, story 305 icon 1001, tip ""Late.txt" is checked in and out of date."
  frame 106: adornment 0x18F03, story 306 icon 1008, tip ""Gone.txt" cannot be located."
event touch:303
  signals: none
  frame 100: adornment 0x18F03, story 300 icon 1006, tip ""Robin" is currently editing "Lead.txt" in Scrivlet from document "Elsewhere.bvnd"."
  frame 101: adornment 0x18F03, story 301 icon 1002, tip "You are currently editing "Here.txt"."
  frame 102: adornment 0x18F03, story 302 icon 1006, tip ""Robin" is currently editing "Other.txt" in Scrivlet from document "Desk.bvnd"."
  frame 103: adornment 0x18F03, story 303 icon 1007, tip "You are currently editing "Elsewhere.txt" in another frame."
  frame 105: adornment 0x18F03, story 305 icon 1001, tip ""Late.txt" is checked in and out of date."
  frame 106: adornment 0x18F03, story 306 icon 1008, tip ""Gone.txt" cannot be located."
advance 3200
  signals: 0x18F02 0x18F02
  frame 100: adornment 0x18F03, story 300 icon 1006, tip ""Robin" is currently editing "Lead.txt" in Scrivlet from document "Elsewhere.bvnd"."
  frame 101: adornment 0x18F03, story 301 icon 1000, tip ""Here.txt" is available for anyone to edit."
  frame 102: adornment 0x18F03, story 302 icon 1006, tip ""Robin" is currently editing "Other.txt" in Scrivlet from document "Desk.bvnd"."
  frame 103: adornment 0x18F03, story 303 icon 1007, tip "You are currently editing "Elsewhere.txt" in another frame."
  frame 105: adornment 0x18F03, story 305 icon 1001, tip ""Late.txt" is checked in and out of date."
  frame 106: adornment 0x18F03, story 306 icon 1008, tip ""Gone.txt" cannot be located."
)printed";

// The demo's second run: the first frame's story, available, checked out
// through the menu and checked in again once the user agreed to a step that
// cannot be undone: its lock and icon follow, its file holds the story's text,
// a paragraph a line, and the one alert is the question before the check-in.
constexpr const char* kActionResult = R"printed(open
  signals: 0x16302
  frame 100: adornment 0x18F03, story 300 icon 1000, tip ""Lead.txt" is available for anyone to edit."
  frame 101: adornment 0x18F03, story 301 icon 1002, tip "You are currently editing "Here.txt"."
  frame 102: adornment 0x18F03, story 302 icon 1006, tip ""Robin" is currently editing "Other.txt" in Scrivlet from document "Desk.bvnd"."
  frame 103: adornment 0x18F03, story 303 icon 1006, tip "You are currently editing "Elsewhere.txt" in another frame."
  frame 105: adornment 0x18F03, story 305 icon 1001, tip ""Late.txt" is checked in and out of date."
  frame 106: adornment 0x18F03, story 306 icon 1008, tip ""Gone.txt" cannot be located."
  story 300: lock 2, 65 bytes
  story 301: lock 4, 60 bytes
  story 302: lock 3, 59 bytes
  story 303: lock 3, 72 bytes
  story 305: lock 2, 66 bytes
  story 306: lock 2, no file
  alerts: none
action 0x18F05: performed
  signals: 0x8C0E
  frame 100: adornment 0x18F03, story 300 icon 1002, tip "You are currently editing "Lead.txt"."
  frame 101: adornment 0x18F03, story 301 icon 1002, tip "You are currently editing "Here.txt"."
  frame 102: adornment 0x18F03, story 302 icon 1006, tip ""Robin" is currently editing "Other.txt" in Scrivlet from document "Desk.bvnd"."
  frame 103: adornment 0x18F03, story 303 icon 1006, tip "You are currently editing "Elsewhere.txt" in another frame."
  frame 105: adornment 0x18F03, story 305 icon 1001, tip ""Late.txt" is checked in and out of date."
  frame 106: adornment 0x18F03, story 306 icon 1008, tip ""Gone.txt" cannot be located."
  story 300: lock 4, 65 bytes
  story 301: lock 4, 60 bytes
  story 302: lock 3, 59 bytes
  story 303: lock 3, 72 bytes
  story 305: lock 2, 66 bytes
  story 306: lock 2, no file
  alerts: none
action 0x18F07 answer 1: performed
  signals: 0x8C0E
  frame 100: adornment 0x18F03, story 300 icon 1000, tip ""Lead.txt" is available for anyone to edit."
  frame 101: adornment 0x18F03, story 301 icon 1002, tip "You are currently editing "Here.txt"."
  frame 102: adornment 0x18F03, story 302 icon 1006, tip ""Robin" is currently editing "Other.txt" in Scrivlet from document "Desk.bvnd"."
  frame 103: adornment 0x18F03, story 303 icon 1006, tip "You are currently editing "Elsewhere.txt" in another frame."
  frame 105: adornment 0x18F03, story 305 icon 1001, tip ""Late.txt" is checked in and out of date."
  frame 106: adornment 0x18F03, story 306 icon 1008, tip ""Gone.txt" cannot be located."
  story 300: lock 2, 65 bytes
  story 301: lock 4, 60 bytes
  story 302: lock 3, 59 bytes
  story 303: lock 3, 72 bytes
  story 305: lock 2, 66 bytes
  story 306: lock 2, no file
  alert "This action cannot be undone. Do you want to continue?" [OK, Cancel]: OK
)printed";

// Each placement "icon:x:y" (argv[3] on) holds where the icon's top-left
// pixel should be in the picture (argv[2]): every opaque pixel of the icon,
// read from the plug-in file, must be the view's own there.
constexpr const char* kCheckIcons = R"(
import io
from PIL import Image
view = Image.open(sys.argv[2]).convert('RGB')
pixels = view.load()
for placement in sys.argv[3:]:
    icon_id, x, y = (int(part) for part in placement.split(':'))
    icon = Image.open(io.BytesIO(resources[(578, icon_id)])).convert('RGBA')
    wrong = sum(1 for iy in range(icon.height) for ix in range(icon.width)
                if icon.getpixel((ix, iy))[3] == 255 and not (0 <= x + ix < view.width and 0 <= y + iy < view.height
                                                              and pixels[x + ix, y + iy] == icon.getpixel((ix, iy))[:3]))
    print('icon %d at %d,%d: %s' % (icon_id, x, y, 'found' if wrong == 0 else '%d pixels differ' % wrong))
)";

// What the command printed of where each lock icon should show:
// "  icon 1006 of frame 102 at 47,117", as "icon:x:y".
std::vector<std::string> picturedIcons(const std::string& output) {
    std::vector<std::string> icons;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        int icon = 0, frame = 0, x = 0, y = 0;
        if (std::sscanf(line.c_str(), "  icon %d of frame %d at %d,%d", &icon, &frame, &x, &y) == 4)
            icons.push_back(std::to_string(icon) + ":" + std::to_string(x) + ":" + std::to_string(y));
    }
    return icons;
}

TEST_F(BrivaneWorkflow, TheDemoJobPlaysAndPicturesItsSample) {
    // The sample writes only into the folder it is given.
    const auto result = brivaneWorkflow(folder, L"--sample " + quoted(folder / L"sample"));
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    const std::string& out = result.output;
    const std::filesystem::path png = folder / L"sample" / L"workflow.png";
    ASSERT_TRUE(std::filesystem::exists(png));

    // The sample's steps, its picture, then after a blank line the menus' run.
    const auto played = out.find("open\n");
    const auto picture = out.find("picture\n", played);
    const auto actions = out.find("\n\nopen\n", picture);
    ASSERT_NE(played, std::string::npos) << out;
    ASSERT_NE(picture, std::string::npos) << out;
    ASSERT_NE(actions, std::string::npos) << out;
    EXPECT_EQ(out.substr(played, picture - played), kSampleResult);
    EXPECT_EQ(out.substr(actions + 2), kActionResult);

    const auto checked = testing_support::runHostTool("pngcheck -q " + testing_support::hostPath(png));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;

    // PIL finds every adorned frame's icon, read from the plug-in file, at the
    // pixel the adornment's rules give.
    const std::vector<std::string> icons = picturedIcons(out.substr(picture, actions - picture));
    ASSERT_EQ(icons.size(), 6u) << out;
    std::vector<std::string> arguments{
        testing_support::hostPath(testing_support::programBeside(L"Plug-Ins") / L"ScrivletLink.dll"),
        testing_support::hostPath(png)};
    arguments.insert(arguments.end(), icons.begin(), icons.end());
    const auto found = testing_support::runPython(
        std::string(testing_support::kLoadPlugInResources) + kCheckIcons, arguments);
    EXPECT_EQ(found.exitCode, 0) << found.output;
    EXPECT_EQ(found.output.find(" differ"), std::string::npos) << found.output;
    EXPECT_NE(found.output.find("icon 1006 at 47,117: found"), std::string::npos) << found.output;

    // The view draws each frame's story as its lines lay it out: the story's
    // name in 14-point type on the first line, its copy in 10-point type on
    // the lines below, inside the frame, whose outline lies inside the picture.
    const std::vector<PicturedFrame> frames = picturedFrames(result.output);
    ASSERT_EQ(frames.size(), 6u) << result.output;
    std::vector<testing_support::PictureArea> areas;
    for (const PicturedFrame& f : frames) {
        const std::string name = "frame " + std::to_string(f.frame);
        // The outline is stroked on the frame's edges, so its last row and column are pixels too.
        areas.push_back({name + " outline", f.left, f.top, f.right + 1, f.bottom + 1});
        // Inside the outline, the first line's type above the copy's.
        areas.push_back({name + " name", f.left + 2, f.top + 2, f.right - 2, f.top + 14});
        areas.push_back({name + " copy", f.left + 2, f.top + 18, f.right - 2, f.bottom - 2});
    }
    const auto judged = testing_support::areasWithoutText(png, areas);
    EXPECT_EQ(judged.exitCode, 0) << judged.output;
    EXPECT_EQ(judged.output, "");
}

TEST_F(BrivaneWorkflow, AUserDocumentPlaysItsStepsInOrder) {
    const auto result = brivaneWorkflow(
        folder, quoted(document) + L" --event check-out-by-other:300 --advance 30000 --event assign:301"
                                   L" --event check-in:301 --advance 3400 --png " + quoted(png));
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    const std::string& out = result.output;
    const auto step = [&](const char* name) { return out.find(std::string(name) + "\n"); };
    const auto open = step("open"), taken = step("event check-out-by-other:300"),
               assigned = step("event assign:301"), checkedIn = step("event check-in:301");
    ASSERT_NE(open, std::string::npos) << out;
    ASSERT_LT(open, taken) << out;
    ASSERT_LT(taken, assigned) << out;
    ASSERT_LT(assigned, checkedIn) << out;
    // Opened: the workflow document signal put the adornment on both managed stories' frames.
    EXPECT_EQ(out.find("open\n  signals: 0x16302\n"
                       "  frame 100: adornment 0x18F03, story 300 icon 1000, tip \"\"Lead.txt\" is available for "
                       "anyone to edit.\"\n"
                       "  frame 101: adornment 0x18F03, story 301 icon 1002, tip \"You are currently editing "
                       "\"Here.txt\".\"\n"
                       "  frame 102: adornment none, story 302 icon 0, tip (none)\n"),
              open)
        << out;
    // Taken by another user: shown only once the currency task has recorded it.
    EXPECT_NE(out.find("event check-out-by-other:300\n  signals: none\n  frame 100: adornment 0x18F03, story 300 icon 1000"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("frame 100: adornment 0x18F03, story 300 icon 1006, tip \"\"Robin\" is currently editing "
                       "\"Lead.txt\" in Scrivlet from document \"Elsewhere.bvnd\".\"",
                       taken),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("signals: 0xA401", assigned), assigned + std::string("event assign:301\n  ").size()) << out;
    // Checked in here: the pencil stays until the task has recorded the story available.
    const auto later = step("advance 3400");
    ASSERT_LT(checkedIn, later) << out;
    EXPECT_EQ(out.find("frame 101: adornment 0x18F03, story 301 icon 1002", checkedIn),
              out.find("frame 101", checkedIn)) << out;
    EXPECT_EQ(out.find("frame 101: adornment 0x18F03, story 301 icon 1000, tip \"\"Here.txt\" is available", later),
              out.find("frame 101", later)) << out;
    EXPECT_TRUE(std::filesystem::exists(png));
}

// In the companion product the user checks the first frame's story out and
// cancels its check-in: the lock stays with this user, the file unchanged.
TEST_F(BrivaneWorkflow, MenuActionsInTheCompanionProduct) {
    const auto result = brivaneWorkflow(
        folder, quoted(document) + L" --product 2 --action 0x18F05 --action 0x18F07 --answer 3 --action 0x18F0D");
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    const std::string& out = result.output;
    const auto checkedOut = out.find("action 0x18F05: performed\n");
    const auto cancelled = out.find("action 0x18F07 answer 3: performed\n");
    const auto assignment = out.find("action 0x18F0D: not enabled\n");
    ASSERT_NE(checkedOut, std::string::npos) << out;
    ASSERT_LT(checkedOut, cancelled) << out;
    ASSERT_LT(cancelled, assignment) << out;
    EXPECT_NE(out.find("  story 300: lock 4, 5 bytes\n  story 301: lock 4", checkedOut), std::string::npos) << out;
    EXPECT_NE(out.find("  story 300: lock 4, 5 bytes\n", cancelled), std::string::npos) << out;
    EXPECT_NE(out.find("  alert \"This action cannot be undone. Do you want to continue?\" [OK, Cancel]: Cancel\n",
                       cancelled),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  alerts: none\n", assignment), std::string::npos) << "the assignment panel is closed";
}

TEST_F(BrivaneWorkflow, RefusedCommandLinesSayWhyAndWriteNothing) {
    const std::wstring doc = quoted(document), picture = L" --png " + quoted(png);
    const struct {
        std::wstring arguments;
        unsigned long exitCode;
        const char* message;
    } cases[] = {
        {doc + L" --event publish:300" + picture, 2, "unknown event \"publish\""},
        {doc + L" --event check-in:999" + picture, 2, "story 999 is no managed story"},
        {doc + L" --event check-in:302" + picture, 2, "story 302 is no managed story"},
        {doc + L" --event check-in:abc" + picture, 2, "names no story"},
        {doc + L" --event check-in" + picture, 2, "names no story"},
        {doc + L" --event check-in:0x12C" + picture, 2, "names no story"},
        {doc + L" --advance -5" + picture, 2, "--advance takes milliseconds"},
        {doc + L" --advance 1e3" + picture, 2, "--advance takes milliseconds"},
        {doc + L" --advance 99999999999999999999" + picture, 2, "--advance takes milliseconds"},
        {doc + L" --advance 86400001" + picture, 2, "--advance takes milliseconds"},
        {doc + L" --speed 2" + picture, 2, "unknown or incomplete option \"--speed\""},
        {doc + picture + L" --advance", 2, "unknown or incomplete option \"--advance\""},
        {doc + L" --action 0x18F01" + picture, 2, "--action takes an action ID"},
        {doc + L" --action 0x18F13" + picture, 2, "--action takes an action ID"},
        {doc + L" --action checkout" + picture, 2, "--action takes an action ID"},
        {doc + L" --answer 1 --action 0x18F05" + picture, 2, "--answer takes a button"},
        {doc + L" --action 0x18F07 --answer 4" + picture, 2, "--answer takes a button"},
        {doc + L" --action 0x18F07 --answer 1 --answer 2" + picture, 2, "--answer takes a button"},
        {doc + L" --product 3" + picture, 2, "--product takes 1"},
        {quoted(folder / L"absent.json") + picture, 1, "cannot read"},
        {L"--advance 10" + picture, 2, "usage: brivane workflow"},
        // Accepted, but a step cannot be done to the story as it stands, or the picture has no place.
        {doc + L" --event restore:300" + picture, 1, "cannot do event restore:300"},
        {doc + L" --event delete:300 --event delete:300" + picture, 1, "cannot do event delete:300"},
        {doc + L" --png " + quoted(folder / L"absent" / L"view.png"), 1, "cannot write"},
    };
    for (const auto& refused : cases) {
        const auto result = brivaneWorkflow(folder, refused.arguments);
        EXPECT_EQ(result.exitCode, refused.exitCode) << result.output;
        EXPECT_NE(result.output.find(refused.message), std::string::npos) << result.output;
        EXPECT_FALSE(std::filesystem::exists(png)) << result.output;
        EXPECT_FALSE(std::filesystem::exists(png.wstring() + L".partial"));
    }
    std::ofstream(document, std::ios::binary) << "{\"hostdoc\": 1, \"pages\": [}";
    const auto broken = brivaneWorkflow(folder, doc + picture);
    EXPECT_EQ(broken.exitCode, 1u) << broken.output;
    EXPECT_NE(broken.output.find("desk.json:"), std::string::npos) << broken.output;
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
