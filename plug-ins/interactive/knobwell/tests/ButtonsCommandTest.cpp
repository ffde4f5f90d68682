// `brivane buttons`: the demo's run, a button's actions printed from the model
// beside the actions list's rows, and the panel's picture judged from outside:
// pngcheck accepts it and PIL finds one row at the row pitch per action with
// its box filled exactly where the action is on, the selected row in the
// selection colour.
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/PictureText.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

testing_support::WindowsProgramResult runButtons(const std::filesystem::path& folder,
                                                 const std::wstring& arguments) {
    return testing_support::runWindowsProgram(testing_support::programBeside(L"brivane.exe"),
                                              L"buttons " + arguments, folder);
}

// "Go" plays Chime, exits (turned off) and closes on a click; Stop has no action.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Buttons",
  "sounds": [{"uid": 30, "name": "Chime"}, {"uid": 31, "name": "Gong"}],
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {"click": [
      {"kind": "sound", "sound": 30, "play": 2, "volume": 0.5, "synchronous": true},
      {"kind": "exit", "enabled": false}, {"kind": "close"}]}},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]}]}]})";

// A text frame's story with two named anchors, one shown through a bookmark,
// and a second button for the Show/Hide Buttons rows.
constexpr const char* kAnchorDocument = R"({"hostdoc": 1, "name": "Anchors",
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 11, "frame": [0, 0, 200, 100], "story": 300},
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20]},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]}]}],
  "stories": [{"uid": 300, "paragraphs": ["Some text to anchor in"]}],
  "anchors": [{"uid": 500, "name": "Beta", "story": 300, "index": 1},
              {"uid": 501, "name": "Zed", "story": 300, "index": 2}],
  "bookmarks": [{"uid": 600, "name": "Aardvark", "anchor": 501}]})";

// The actions list lies at (5, 76) in the panel, its rows 20 high: for each
// row place, whether its text field is there, whether its box is filled and
// whether the gap between box and field shows the selection colour.
const char* const kReadRows = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
for row in range(3):
    top = 76 + 20 * row
    field = image.getpixel((150, top + 4)) == (255, 255, 255)
    box = image.getpixel((13, top + 9))
    selected = image.getpixel((23, top + 10)) == (49, 106, 197)
    print(row, 'row' if field else 'none', 'on' if box == (0, 0, 0) else 'off', 'selected' if selected else '-')
)";

// What the demo's first sample leaves: the first Sound action alone, as added
// (no sound chosen), on and selected.
constexpr const char* kSampleState = "event 87555 On Release\n"
                                     "  0x1561B Action on sound none play 0 volume 1\n"
                                     "row [x] Action *\n";
// What the second must leave: the typed address stored and a URL destination
// made for it, page 3 stored as 2, and Stop hidden by name.
constexpr const char* kPanelsFacts[] = {"url \"http://example.org/new\"", "http://example.org/new\n",
                                        " page 2 ", " Stop=0"};
// The third: the rectangle a button, its rollover state added and active,
// and the rollover eye dragged onto the click eye, which stays off.
constexpr const char* kStatesExpected = "button \"Button\"\n"
                                        "state 0 exists on empty\n"
                                        "state 1 exists off empty\n"
                                        "state 2 missing\n"
                                        "active 1\n"
                                        "row [Normal] eye 1513\n"
                                        "row [Rollover] eye 1515 *\n"
                                        "row [Click] eye 1515\n";

// The demo's three samples: Sound actions added, reordered and deleted; the
// data panels typed into; a rectangle made a button through its state list.
// Each run's printing follows a blank line after the first's, and each
// picture is a PNG pngcheck accepts. The panels' picture, left on the Show/Hide
// Buttons action, shows every icon button's icon: the Actions pop-up and
// delete-action buttons, the three Show/Hide Buttons buttons, Convert to Button
// and Delete State (the host's), these two whole in the bottom bar, which keeps
// to the panel's bottom edge (373 to 403 in the panel of three state rows).
TEST(ButtonsCommand, TheDemoRunsEachSampleAndPrintsWhatItLeaves) {
    testing_support::TempDir scratch;
    auto result = runButtons(scratch.path(), L"--sample \"" + (scratch / L"sample").wstring() + L"\"");
    std::erase(result.output, '\r');
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    const std::string& out = result.output;
    const auto first = out.find("event 87555");
    const auto second = out.find("\n\n", first);
    const auto third = out.find("\n\n", second + 2);
    ASSERT_NE(first, std::string::npos) << out;
    ASSERT_NE(second, std::string::npos) << out;
    ASSERT_NE(third, std::string::npos) << out;
    EXPECT_EQ(out.substr(first, second + 1 - first), kSampleState);
    const std::string panels = out.substr(second + 2, third + 1 - (second + 2));
    for (const char* fact : kPanelsFacts)
        EXPECT_NE(panels.find(fact), std::string::npos) << fact << "\n" << panels;
    EXPECT_EQ(out.substr(third + 2), kStatesExpected);

    // One run of pngcheck judges the three pictures; it fails when any fails, naming it.
    std::vector<std::string> pictures;
    for (const wchar_t* name : {L"buttons.png", L"buttons-panels.png", L"buttons-states.png"}) {
        const auto png = scratch / L"sample" / name;
        ASSERT_TRUE(std::filesystem::exists(png));
        pictures.push_back(testing_support::hostPath(png));
    }
    const auto checked = testing_support::pngcheckAll(pictures);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    // Inside each button's frame, which a blank button draws too.
    const auto read = testing_support::areasWithoutText(scratch / L"sample" / L"buttons-panels.png",
                                                        {{"Actions pop-up", 52, 55, 70, 71},
                                                         {"delete action", 77, 55, 95, 71},
                                                         {"Show", 7, 205, 23, 218},
                                                         {"Hide", 32, 205, 48, 218},
                                                         {"Ignore", 57, 205, 73, 218},
                                                         {"Convert to Button", 150, 378, 172, 398},
                                                         {"Delete State", 210, 378, 232, 398}});
    EXPECT_EQ(read.exitCode, 0) << read.output;
}

TEST(ButtonsCommand, PrintsTheActionsAndPaintsTheirRows) {
    testing_support::TempDir scratch;
    const auto document = scratch.path() / L"buttons.json";
    const auto png = scratch.path() / L"buttons.png";
    testing_support::writeFileBytes(document, kDocument);
    const auto result = runButtons(scratch.path(), L"\"" + document.wstring() +
                                                       L"\" --select 20 --event 87555 "
                                                       L"--do select 1 --png \"" +
                                                       png.wstring() + L"\"");
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    // The model's actions under the event's header, then the rows, the selected one marked.
    const auto header = result.output.find('\n');
    EXPECT_EQ(result.output.rfind("event 87555 ", 0), 0u) << result.output;
    EXPECT_EQ(result.output.substr(header + 1),
              "  0x1561B Action on sound Chime play 2 volume 0.5 synchronous\r\n"
              "  0x1560D Action off\r\n"
              "  0x1560C Action on\r\n"
              "row [x] Action\r\n"
              "row [ ] Action *\r\n"
              "row [x] Action\r\n");
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(png));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const auto read = testing_support::runPython(kReadRows, {testing_support::hostPath(png)});
    EXPECT_EQ(read.output, "0 row on -\n1 row off selected\n2 row on -\n") << read.output;
}

// "Go" has a rollover state that is off and no click state.
constexpr const char* kStatesDocument = R"({"hostdoc": 1, "name": "States",
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "states": [{}, {"enabled": false, "items": [
      {"uid": 21, "rect": [0, 0, 60, 20]}]}]}]}]})";

// The state list's picture: its size, then for each row at the pitch whether
// the eye cell holds the open eye's dark ink, or its dimmed ink where the eye
// is disabled (the normal state's of a button, which cannot be turned off).
const char* const kReadEyes = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('L')
pitch = int(sys.argv[2])
def eye(row):
    darkest = min(image.crop((3, row * pitch, 22, (row + 1) * pitch)).getdata())
    return 'eye' if darkest < 100 else 'dim-eye' if darkest < 200 else '-'
eyes = [eye(row) for row in range(3)]
print(image.size, ' '.join(eyes))
)";

// The state verbs act through the mouse: a click on an eye turns the state
// over, a row's click adds a missing state and makes it active, and an eye
// drag gives every state it passes the start eye's new flag once (an off
// state passed stays off). What the model holds is printed; the list's
// picture shows the open eye exactly on the rows printed with it, dimmed on
// the normal state's row, whose eye is disabled.
TEST(ButtonsCommand, StateVerbsDriveTheStateListWhichIsPrintedAndPictured) {
    testing_support::TempDir scratch;
    const auto document = scratch.path() / L"states.json";
    const auto png = scratch.path() / L"states.png";
    testing_support::writeFileBytes(document, kStatesDocument);
    const std::wstring select =
        L"\"" + document.wstring() + L"\" --select 20 --states --png \"" + png.wstring() + L"\" ";
    struct Case {
        const wchar_t* verbs;
        const char* printed;
        const char* eyes;
    };
    const Case cases[] = {
        {L"--do eye 1",
         "button \"Go\"\r\nstate 0 exists on empty\r\nstate 1 exists on content\r\nstate 2 missing\r\n"
         "active 0\r\nrow [Normal] eye 1513 *\r\nrow [Rollover] eye 1513\r\nrow [Click] eye 1515\r\n",
         "dim-eye eye -"},
        {L"--do state-click 2 eye-drag 2 1",
         "button \"Go\"\r\nstate 0 exists on empty\r\nstate 1 exists off content\r\n"
         "state 2 exists off empty\r\nactive 2\r\n"
         "row [Normal] eye 1513\r\nrow [Rollover] eye 1515\r\nrow [Click] eye 1515 *\r\n",
         "dim-eye - -"},
    };
    for (const Case& c : cases) {
        const auto result = runButtons(scratch.path(), select + c.verbs);
        ASSERT_EQ(result.exitCode, 0u) << result.output;
        EXPECT_EQ(result.output, c.printed);
        const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(png));
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        const auto read = testing_support::runPython(kReadEyes, {testing_support::hostPath(png), "12"});
        EXPECT_EQ(read.output, std::string("(230, 120) ") + c.eyes + "\n") << read.output;
    }
    // Rows the list does not have.
    for (const wchar_t* refused : {L"--do eye 3", L"--do eye-drag 0 3"}) {
        const auto result = runButtons(scratch.path(), select + refused);
        EXPECT_EQ(result.exitCode, 1u) << result.output;
        EXPECT_NE(result.output.find("cannot do"), std::string::npos) << result.output;
    }
}

// The anchor verb chooses by the name the list shows and the zoom verb in the
// same panel; the showhide verb sets each named row's state. Each reads back
// from the model; a name no list shows is refused.
TEST(ButtonsCommand, AnchorAndShowHideVerbsDriveTheirPanels) {
    testing_support::TempDir scratch;
    const auto document = scratch.path() / L"anchors.json";
    testing_support::writeFileBytes(document, kAnchorDocument);
    const std::wstring select = L"\"" + document.wstring() + L"\" --select 20 --event 87555 ";
    struct Case {
        const wchar_t* verbs;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {L"--do add-action anchor anchor Beta zoom 2", {"  0x15617 ", " zoom 2\r\n"}},
        {L"--do add-action anchor anchor Aardvark", {"  0x15617 "}},
        {L"--do add-action showhide showhide Stop hide showhide Go show", {" Stop=0", " Go=1"}},
    };
    std::string anchors[2];
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto result = runButtons(scratch.path(), select + cases[n].verbs);
        ASSERT_EQ(result.exitCode, 0u) << result.output;
        for (const std::string& fact : cases[n].printed)
            EXPECT_NE(result.output.find(fact), std::string::npos) << fact << "\n" << result.output;
        const auto anchor = result.output.find(" anchor ");
        if (n < 2) {
            ASSERT_NE(anchor, std::string::npos) << result.output;
            anchors[n] = result.output.substr(anchor, result.output.find(' ', anchor + 8) - anchor);
            EXPECT_NE(anchors[n], " anchor 0") << result.output;
        }
    }
    // The bookmark's name chooses its anchor, not Beta.
    EXPECT_NE(anchors[0], anchors[1]);
    for (const wchar_t* refused : {L"--do add-action anchor anchor Nowhere", L"--do add-action showhide showhide Stop wave",
                                   L"--do add-action showhide showhide Nobody hide"}) {
        const auto result = runButtons(scratch.path(), select + refused);
        EXPECT_EQ(result.exitCode, 1u) << result.output;
        EXPECT_NE(result.output.find("cannot do"), std::string::npos) << result.output;
    }
}

TEST(ButtonsCommand, RefusesWhatItCannotDo) {
    testing_support::TempDir scratch;
    const auto document = scratch.path() / L"buttons.json";
    testing_support::writeFileBytes(document, kDocument);
    EXPECT_EQ(runButtons(scratch.path(), L"\"" + document.wstring() + L"\"").exitCode, 2u);
    const auto unknown = runButtons(scratch.path(), L"\"" + document.wstring() + L"\" --select 20 --do wave");
    EXPECT_EQ(unknown.exitCode, 1u);
    EXPECT_NE(unknown.output.find("cannot do \"wave\""), std::string::npos) << unknown.output;
    const auto missing =
        runButtons(scratch.path(), L"\"" + (scratch.path() / L"none.json").wstring() + L"\" --select 20");
    EXPECT_EQ(missing.exitCode, 1u);
}

}  // namespace
