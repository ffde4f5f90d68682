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

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vividoc_testing;

// Each movie's frame width and height in pixels, from its header, a line a movie.
constexpr const char* kFrameSize = R"(
import sys, zlib
for path in sys.argv[1:]:
    data = open(path, 'rb').read()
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

// A button in a group that doubles and moves it: (120, 120) to (200, 160) on the stage.
constexpr const char* kGroupedButton = R"({"hostdoc": 1, "name": "Grouped", "blendSpace": "rgb",
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Green": {"rgb": [0, 1, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 400, 300], "items": [
      {"uid": 100, "rect": [0, 0, 400, 300], "fill": "Red"},
      {"uid": 101, "group": "Doubled", "matrix": [2, 0, 0, 2, 100, 100], "items": [
        {"uid": 102, "button": "Inside", "box": [0, 0, 40, 20], "matrix": [1, 0, 0, 1, 10, 10], "states": [
          {"items": [{"uid": 103, "rect": [0, 0, 40, 20], "fill": "Green"}]},
          {"items": [{"uid": 104, "rect": [0, 0, 40, 20], "fill": "Blue"}]}]}]}]}]})";

// A green rectangle linked to page 2, highlighted by inverting.
constexpr const char* kInvertLink = R"({"hostdoc": 1, "name": "Link", "blendSpace": "rgb",
  "paints": {"Green": {"rgb": [0, 1, 0]}, "Yellow": {"rgb": [1, 1, 0]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 400, 300], "items": [
      {"uid": 100, "rect": [0, 0, 100, 50], "matrix": [1, 0, 0, 1, 50, 50], "fill": "Green"}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 400, 300], "items": [
      {"uid": 110, "rect": [0, 0, 400, 300], "fill": "Yellow"}]}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}],
  "hyperlinks": [{"uid": 400, "source": {"item": 100}, "page": 11, "highlight": "invert"}]})";

struct Play {
    const char* document;
    const char* steps;
};
// Each test's document and the steps it is played through, by test.
const std::map<std::string, Play> kPlays = {
    {"TheOverStateShowsUnderThePointerAndAnOverNextTurnsThePage",
     {kPointerPages,
      "see:100:75:00ff00 see:300:75:00ff00 see:20:20:ff0000 move:100:75 see:100:75:0000ff"
      " move:20:20 see:100:75:00ff00 move:300:75 see:200:150:ffff00"}},
    {"AButtonInAScaledGroupAnswersThePointerWhereItIsShown",
     {kGroupedButton,
      "see:160:140:00ff00 see:195:155:00ff00 see:205:140:ff0000 see:115:115:ff0000 move:30:20 see:160:140:00ff00"
      " move:115:115 see:160:140:00ff00"
      " move:195:155 see:160:140:0000ff move:300:250 see:160:140:00ff00"}},
    {"PressingAnInvertLinkShowsItsNegativeAndTheClickShowsItsPage",
     {kInvertLink, "see:100:75:00ff00 see:20:20:ffffff move:100:75 down see:100:75:ff00ff up see:200:150:ffff00"}},
};

class PlayedButtons : public ExportProviderTest {
protected:
    // This test's document, exported with buttons and links, played through its
    // steps on a 400 by 300 stage. The first test to ask exports the documents
    // of every test of the suite that is to run and plays them all in one node
    // process: starting node and chromium costs more than a movie's steps.
    void expectPlayed() {
        static std::map<std::string, std::string> verdicts;  // "ok" or what failed, by test
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (verdicts.empty()) verdicts = playAll();
        const auto found = verdicts.find(name);
        ASSERT_NE(found, verdicts.end()) << name << " was not played";
        EXPECT_EQ(found->second, "ok");
    }

private:
    std::map<std::string, std::string> playAll() {
        std::map<std::string, std::string> verdicts;
        std::vector<std::string> played;  // the tests whose movies were written, in the order played
        std::string movies, runs;
        const InterfacePtr<ISWFExportPreferences> preferences = sessionPreferences<ISWFExportPreferences>();
        preferences->SetReaderSpreads(kFalse);
        preferences->SetIncludeButtons(kTrue);
        preferences->SetIncludeHyperlinks(kTrue);
        const ::testing::TestSuite& suite = *::testing::UnitTest::GetInstance()->current_test_suite();
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            const auto found = kPlays.find(test.name());
            if (!test.should_run() || found == kPlays.end()) continue;
            IDataBase* document = buildText(found->second.document);
            const std::filesystem::path movie = file(L"played" + std::to_wstring(played.size()) + L".swf");
            const ExportOutcome outcome = document ? exportTo(document, "SWF", movie, 0) : ExportOutcome{};
            if (!document || outcome.result != 0) {
                verdicts[test.name()] = "not exported: result " + std::to_string(outcome.result);
                continue;
            }
            played.push_back(test.name());
            movies += " " + testing_support::hostPath(movie);
            runs += std::string(runs.empty() ? "" : " --then") + " " + testing_support::hostPath(movie) +
                    " 400 300 " + found->second.steps;
        }
        preferences->SetIncludeButtons(kFalse);
        preferences->SetIncludeHyperlinks(kFalse);
        if (played.empty()) return verdicts;
        const testing_support::HostToolResult sizes =
            testing_support::runPython(kFrameSize, {movies.substr(1)});
        const std::string harness = testing_support::projectSourceDir() +
                                    "/plug-ins/graphics/vividoc/provider/tests/harness/PlayPointerSteps.mjs";
        const testing_support::HostToolResult run =
            testing_support::runHostTool("node " + testing_support::shellQuoted(harness) + runs + " 2>&1");
        // The page fills the frame, so page points are the stage's pixels; the
        // harness ends each movie with "ok" or "FAIL <reason>", in its order.
        std::istringstream frames(sizes.output), lines(run.output);
        for (const std::string& name : played) {
            int width = 0, height = 0;
            frames >> width >> height;
            std::string line;
            while (std::getline(lines, line) && line != "ok" && line.rfind("FAIL ", 0) != 0) {
            }
            if (sizes.exitCode != 0 || width != 400 || height != 300)
                verdicts[name] = "frame " + std::to_string(width) + " by " + std::to_string(height) + "\n" +
                                 sizes.output;
            else if (line != "ok")
                verdicts[name] = "exit code " + std::to_string(run.exitCode) + "\n" + run.output;
            else
                verdicts[name] = "ok";
        }
        return verdicts;
    }
};

TEST_F(PlayedButtons, TheOverStateShowsUnderThePointerAndAnOverNextTurnsThePage) { expectPlayed(); }

// The grouped button shows, and answers the pointer, where the group puts it,
// not where its own matrix alone would.
TEST_F(PlayedButtons, AButtonInAScaledGroupAnswersThePointerWhereItIsShown) { expectPlayed(); }

// Pressed, the invert link shows its negative (magenta); let go there, page 2.
TEST_F(PlayedButtons, PressingAnInvertLinkShowsItsNegativeAndTheClickShowsItsPage) { expectPlayed(); }

}  // namespace
