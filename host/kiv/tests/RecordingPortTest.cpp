// The recording port: a page drawn by the host's painter leaves one log line
// per call, in the painter's own notation, compared with its golden text
// (RecordingPort.golden; UPDATE_GOLDEN=1 rewrites it for review).
#include "HostProcs.h"
#include "KIVFixture.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "support/FileBytes.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kivhost_testing::KIVFixture;
using namespace kivhost_tests;

constexpr const char* kPage = R"({
  "hostdoc": 1,
  "name": "Recorded page",
  "images": {"Checks": {"rgb": [2, 2], "pixels": "ff000000ff000000ffffffff"}},
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Half": {"gray": [0.5]}},
  "pages": [{"uid": 1, "bounds": [0, 0, 200, 100], "items": [
    {"uid": 2, "rect": [10, 20, 60, 50], "fill": "Red", "alpha": 0.5},
    {"uid": 3, "group": "Art", "items": [
      {"uid": 4, "path": "M 100 10 C 140 10 160 30 160 60 L 100 60 Z", "fill": "Half",
       "matrix": [1, 0, 0, 1, 5, 0], "rule": "evenodd"}
    ]},
    {"uid": 5, "rect": [20, 0, 100, 80], "fill": "Red", "clip": "M 40 20 L 60 20 L 60 40 L 40 40 Z"},
    {"uid": 6, "image": "Checks", "box": [20, 10, 60, 30]}
  ]}]
})";

class RecordingPort : public KIVFixture {};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(RecordingPort, LogsEveryCallOfAPageAsItsGoldenText) {
    hostdoc::Document document;
    hostdoc::DocumentError error;
    ASSERT_TRUE(hostdoc::readDocument(kPage, "page.json", document, error)) << error.text();
    KIVContainer port = KIVHost_NewRecordingPort();
    ASSERT_NE(port, nullptr);
    std::vector<std::string> painterLog;
    hostdoc::PainterOptions options;
    options.initial = {1, 0, 0, -1, 0, 100};
    options.log = &painterLog;
    EXPECT_EQ(hostdoc::DrawPage(acquire(), port, document, 0, options), nullptr);
    std::string text(KIVHost_RecordingPortText(port, nullptr, 0) + 1, '\0');
    KIVHost_RecordingPortText(port, text.data(), text.size());
    text.resize(text.size() - 1);
    hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(port);

    // Every call the painter logs without naming an object is the port's line word for word.
    const std::vector<std::string> recorded = linesOf(text);
    size_t next = 0;
    for (const std::string& line : painterLog) {
        if (line.find('#') != std::string::npos) continue;
        while (next < recorded.size() && recorded[next] != line) ++next;
        EXPECT_LT(next, recorded.size()) << "the port did not log, in order: " << line;
    }

    const std::string root = testing_support::projectSourceDir();
    ASSERT_FALSE(root.empty());
    const std::string golden = root + "/host/kiv/tests/RecordingPort.golden";
    if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1")
        testing_support::writeFileBytes(golden, text);
    EXPECT_EQ(text, testing_support::readFileBytes(golden));
}

TEST_F(RecordingPort, AnswersItsTypeAndNoLogForOtherPorts) {
    KIVContainer port = KIVHost_NewRecordingPort();
    EXPECT_EQ(hostProc<KIVInt32(KIV_CALL*)(KIVContainer)>("ROVPortInterface", "ROVPortGetPortTypeProc")(port),
              7);
    char text[64];
    EXPECT_EQ(KIVHost_RecordingPortText(port, text, sizeof text), std::string("GetPortType\n").size());
    EXPECT_EQ(std::string(text), "GetPortType\n");
    EXPECT_EQ(KIVHost_RecordingPortText(nullptr, text, sizeof text), 0u);
    hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(port);
}

}  // namespace
