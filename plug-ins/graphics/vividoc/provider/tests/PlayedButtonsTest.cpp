// Exported buttons played in the player (harness/PlayPointerSteps.mjs): the
// pointer over a button shows its over state, and a button whose pointer-over
// action is Next turns to the second page; a link highlighted by inverting
// shows its negative while pressed, and a click on it shows its page.
#include "ExportProviderFixture.h"
#include "SettingsTesting.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "vividoc_settings/ISWFExportPreferences.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace vividoc_testing;

// The frame's width and height in pixels, from the movie's header.
constexpr const char* kFrameSize = R"(
import sys, zlib
data = open(sys.argv[1], 'rb').read()
body = data[8:] if data[:3] == b'FWS' else zlib.decompressobj().decompress(data[8:], 64)
n = body[0] >> 3
def field(i):
    start, value = 5 + i * n, 0
    for b in range(start, start + n):
        value = (value << 1) | ((body[b // 8] >> (7 - b % 8)) & 1)
    return value
print(field(1) // 20, field(3) // 20)
)";

// Page 1 red with two buttons, green until the pointer is over them: "Hover"
// turns blue, "Turn" goes to page 2, which is yellow.
constexpr const char* kPointerPages = R"({"hostdoc": 1, "name": "Played", "blendSpace": "rgb",
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Green": {"rgb": [0, 1, 0]}, "Blue": {"rgb": [0, 0, 1]},
             "Yellow": {"rgb": [1, 1, 0]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 400, 300], "items": [
      {"uid": 100, "rect": [0, 0, 400, 300], "fill": "Red"},
      {"uid": 101, "button": "Hover", "box": [0, 0, 100, 50], "matrix": [1, 0, 0, 1, 50, 50], "states": [
        {"items": [{"uid": 102, "rect": [0, 0, 100, 50], "fill": "Green"}]},
        {"items": [{"uid": 103, "rect": [0, 0, 100, 50], "fill": "Blue"}]}]},
      {"uid": 104, "button": "Turn", "box": [0, 0, 100, 50], "matrix": [1, 0, 0, 1, 250, 50],
       "events": {"over": [{"kind": "next"}]}, "states": [
        {"items": [{"uid": 105, "rect": [0, 0, 100, 50], "fill": "Green"}]}]}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 400, 300], "items": [
      {"uid": 110, "rect": [0, 0, 400, 300], "fill": "Yellow"}]}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}]})";

class PlayedButtons : public ExportProviderTest {
protected:
    // The document exported with buttons and links, then played through the
    // steps on a 400 by 300 stage.
    void play(IDataBase* document, const std::string& steps) {
        const InterfacePtr<ISWFExportPreferences> preferences = sessionPreferences<ISWFExportPreferences>();
        preferences->SetReaderSpreads(kFalse);
        preferences->SetIncludeButtons(kTrue);
        preferences->SetIncludeHyperlinks(kTrue);
        const std::filesystem::path movie = file(L"played.swf");
        const ExportOutcome outcome = exportTo(document, "SWF", movie, 0);
        preferences->SetIncludeButtons(kFalse);
        preferences->SetIncludeHyperlinks(kFalse);
        ASSERT_EQ(outcome.result, 0u);
        const testing_support::HostToolResult size =
            testing_support::runPython(kFrameSize, {testing_support::hostPath(movie)});
        ASSERT_EQ(size.exitCode, 0) << size.output;
        int width = 0, height = 0;
        std::istringstream(size.output) >> width >> height;
        // The page fills the frame, so page points are the stage's pixels.
        ASSERT_EQ(width, 400);
        ASSERT_EQ(height, 300);
        const std::string harness = testing_support::projectSourceDir() +
                                    "/plug-ins/graphics/vividoc/provider/tests/harness/PlayPointerSteps.mjs";
        const testing_support::HostToolResult played = testing_support::runHostTool(
            "node " + testing_support::shellQuoted(harness) + " " + testing_support::hostPath(movie) + " 400 300 " +
            steps + " 2>&1");
        EXPECT_EQ(played.exitCode, 0) << played.output;
    }
};

TEST_F(PlayedButtons, TheOverStateShowsUnderThePointerAndAnOverNextTurnsThePage) {
    IDataBase* document = buildText(kPointerPages);
    ASSERT_NE(document, nullptr);
    play(document,
         "see:100:75:00ff00 see:300:75:00ff00 see:20:20:ff0000 move:100:75 see:100:75:0000ff"
         " move:20:20 see:100:75:00ff00 move:300:75 see:200:150:ffff00");
}

// A button in a group that doubles and moves it: it shows, and answers the
// pointer, where the group puts it (120, 120 to 200, 160), not where its own
// matrix alone would.
TEST_F(PlayedButtons, AButtonInAScaledGroupAnswersThePointerWhereItIsShown) {
    IDataBase* document = buildText(R"({"hostdoc": 1, "name": "Grouped", "blendSpace": "rgb",
      "paints": {"Red": {"rgb": [1, 0, 0]}, "Green": {"rgb": [0, 1, 0]}, "Blue": {"rgb": [0, 0, 1]}},
      "pages": [
        {"uid": 10, "name": "1", "bounds": [0, 0, 400, 300], "items": [
          {"uid": 100, "rect": [0, 0, 400, 300], "fill": "Red"},
          {"uid": 101, "group": "Doubled", "matrix": [2, 0, 0, 2, 100, 100], "items": [
            {"uid": 102, "button": "Inside", "box": [0, 0, 40, 20], "matrix": [1, 0, 0, 1, 10, 10], "states": [
              {"items": [{"uid": 103, "rect": [0, 0, 40, 20], "fill": "Green"}]},
              {"items": [{"uid": 104, "rect": [0, 0, 40, 20], "fill": "Blue"}]}]}]}]}]})");
    ASSERT_NE(document, nullptr);
    play(document,
         "see:160:140:00ff00 see:195:155:00ff00 see:205:140:ff0000 see:115:115:ff0000 move:30:20 see:160:140:00ff00"
         " move:115:115 see:160:140:00ff00"
         " move:195:155 see:160:140:0000ff move:300:250 see:160:140:00ff00");
}

// A green rectangle linked to page 2, highlighted by inverting: pressed, it
// shows its negative (magenta); let go there, page 2.
TEST_F(PlayedButtons, PressingAnInvertLinkShowsItsNegativeAndTheClickShowsItsPage) {
    IDataBase* document = buildText(R"({"hostdoc": 1, "name": "Link", "blendSpace": "rgb",
      "paints": {"Green": {"rgb": [0, 1, 0]}, "Yellow": {"rgb": [1, 1, 0]}},
      "pages": [
        {"uid": 10, "name": "1", "bounds": [0, 0, 400, 300], "items": [
          {"uid": 100, "rect": [0, 0, 100, 50], "matrix": [1, 0, 0, 1, 50, 50], "fill": "Green"}]},
        {"uid": 11, "name": "2", "bounds": [0, 0, 400, 300], "items": [
          {"uid": 110, "rect": [0, 0, 400, 300], "fill": "Yellow"}]}],
      "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}],
      "hyperlinks": [{"uid": 400, "source": {"item": 100}, "page": 11, "highlight": "invert"}]})");
    ASSERT_NE(document, nullptr);
    play(document, "see:100:75:00ff00 see:20:20:ffffff move:100:75 down see:100:75:ff00ff up see:200:150:ffff00");
}

}  // namespace
