// The recording port: a page drawn by the host's painter leaves one log line
// per call, in the painter's own notation, compared with its golden text
// (RecordingPort.golden; UPDATE_GOLDEN=1 rewrites it for review).
#include "HostProcs.h"
#include "KIVFixture.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "kiv/kiv_rov.h"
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

// One page with a case for each kind of item: an alpha fill, a grouped path with its own matrix
// and the even-odd rule, a clipped rectangle and an image. The image is 2 by 2 RGB, so its pixels
// are 4 * 3 = 12 bytes, 24 hex digits.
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

// The newline is dropped from each line, and one at the very end adds no empty last line, so
// "a\nb\n" gives two entries.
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
    // Turns the page upside down for the port: y becomes 100 - y, where 100 is the page's height,
    // so the first rectangle's edge at y 20 lands at 80.
    options.initial = {1, 0, 0, -1, 0, 100};
    options.log = &painterLog;
    EXPECT_EQ(hostdoc::DrawPage(acquire(), port, document, 0, options), nullptr);
    // A null buffer only asks for the length, which leaves out the terminator. The extra character
    // makes room for the one the second call writes, and the resize below takes it off again so
    // that it does not count in the comparisons.
    std::string text(KIVHost_RecordingPortText(port, nullptr, 0) + 1, '\0');
    KIVHost_RecordingPortText(port, text.data(), text.size());
    text.resize(text.size() - 1);
    // Released only now, because the log is read out of the port itself.
    hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(port);

    // Every call the painter logs without naming an object is the port's line word for word.
    const std::vector<std::string> recorded = linesOf(text);
    // The index only moves forward, so the painter's lines must turn up in their own order; lines
    // the port logged in between are passed over. Once one line is not found the index stays at
    // the end, and the painter's later lines are reported too.
    size_t next = 0;
    for (const std::string& line : painterLog) {
        if (line.find('#') != std::string::npos) continue;
        while (next < recorded.size() && recorded[next] != line) ++next;
        EXPECT_LT(next, recorded.size()) << "the port did not log, in order: " << line;
    }

    const std::string root = testing_support::projectSourceDir();
    // Without a root the path below would point at some other place, which an update would then
    // write to.
    ASSERT_FALSE(root.empty());
    const std::string golden = root + "/host/kiv/tests/RecordingPort.golden";
    // Only the exact value 1 rewrites the file. The comparison still runs afterwards, then against
    // the text just written.
    if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1")
        testing_support::writeFileBytes(golden, text);
    EXPECT_EQ(text, testing_support::readFileBytes(golden));
}

TEST_F(RecordingPort, AnswersItsTypeAndNoLogForOtherPorts) {
    KIVContainer port = KIVHost_NewRecordingPort();
    EXPECT_EQ(portRow<PortRows::GetPortType>()(port), 7);
    char text[64];
    // The type query above is itself a logged call, and so the log's only line. The answer counts
    // its characters and the newline, 12, without the terminator.
    EXPECT_EQ(KIVHost_RecordingPortText(port, text, sizeof text), std::string("GetPortType\n").size());
    EXPECT_EQ(std::string(text), "GetPortType\n");
    // No port at all answers a length of zero.
    EXPECT_EQ(KIVHost_RecordingPortText(nullptr, text, sizeof text), 0u);
    hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(port);
}

// A graphics-state row as the port's own GetMethod answers it, typed by the list.
template <GStatePortRows::Slot Slot>
kiv::ProcAt<GStatePortRows, Slot> gstateMethod(KIVContainer port) {
    // The slot picks both the names looked up and the type of the answer, so the two cannot drift
    // apart.
    const kiv::ProcNames& row = GStatePortRows::kRows[Slot];
    void* found = nullptr;
    const KIVAtom shortAtom = atom(row.shortName), fullAtom = atom(row.fullName);
    EXPECT_EQ(hostProc<KIVGetMethodV3Proc>("KIVContainerInterface",
                                           "KIVGetMethodV3Proc")(&found, port, shortAtom, fullAtom, 0),
              nullptr);
    // The atoms serve only this lookup, so each call gives back the two it made.
    dropAtom(shortAtom);
    dropAtom(fullAtom);
    // EXPECT rather than ASSERT, since gtest's ASSERT leaves with a bare return, which a function
    // that answers a value cannot have.
    EXPECT_NE(found, nullptr) << row.fullName;
    return reinterpret_cast<kiv::ProcAt<GStatePortRows, Slot>>(found);
}

// The graphics-state rows, reached through the port's own GetMethod, answer
// what the port rows set, level by level, and a recording port logs them.
TEST_F(RecordingPort, GraphicsStateRowsAnswerWhatThePortRowsSet) {
    KIVContainer port = KIVHost_NewRecordingPort();
    using G = GStatePortRows;
    auto level = gstateMethod<G::CurrentGStateLevel>(port);
    auto getMatrix = gstateMethod<G::GetMatrix>(port);
    auto setMatrix = gstateMethod<G::SetMatrix>(port);
    auto getColor = gstateMethod<G::GetColorServer>(port);
    auto getStroke = gstateMethod<G::GetStrokeParams>(port);
    auto getAlpha = gstateMethod<G::GetAlpha>(port);
    EXPECT_EQ(gstateMethod<G::IsGStatePort>(port)(port), 1);

    const KIVMatrix scaled{2, 0, 0, 2, 0, 0};
    const KIVMatrix moved{1, 0, 0, 1, 3, 4};
    const float dash[2] = {1, 2};
    const float red[3] = {1, 0, 0};
    KIVContainer space = nullptr, paint = nullptr;
    hostProc<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface",
                                         "ROVNewColorSpaceBaseProcV5")(&space, kROVFamilyRGB, 0);
    hostProc<ROVNewConstantServerProcV3>("ROVNewPaintInterface", "ROVNewConstantServerProcV3")(&paint, space,
                                                                                               red);
    EXPECT_EQ(level(port), 1);
    // Everything set from here on belongs to level 2 and has to be gone after the GRestore below.
    portRow<PortRows::GSave>()(port);
    // The later Concat acts on a point first: (x, y) is moved to (x + 3, y + 4), then doubled to
    // (2x + 6, 2y + 8). Swapped, the two calls would leave a translation of (3, 4).
    portRow<PortRows::Concat>()(port, &scaled);
    portRow<PortRows::Concat>()(port, &moved);
    portRow<PortRows::SetLineWidth>()(port, 3);
    portRow<PortRows::SetLineDash>()(port, 0.5f, 2, dash);
    portRow<PortRows::SetAlpha>()(port, 0.25f, 0);
    portRow<PortRows::SetColorServer>()(port, paint, &moved, 4);
    EXPECT_EQ(level(port), 2);
    KIVMatrix m{};
    getMatrix(port, &m);
    // Moved by (3, 4) in the scaled space: (6, 8) on the device.
    EXPECT_EQ(std::vector<float>({m.a, m.b, m.c, m.d, m.tx, m.ty}), std::vector<float>({2, 0, 0, 2, 6, 8}));
    KIVContainer server = nullptr;
    KIVMatrix serverMatrix{};
    KIVInt32 flags = 0;
    getColor(port, &server, &serverMatrix, &flags);
    EXPECT_EQ(server, paint);
    // The paint's matrix comes back as it was handed in, not joined with the current one, which
    // would make this 6.
    EXPECT_EQ(serverMatrix.tx, 3);
    EXPECT_EQ(flags, 4);
    float width = 0, phase = 0, miter = 0, alpha = 0;
    // The flag starts at -1 so that the 0 expected below proves that the call wrote it.
    KIVInt32 count = 0, cap = -1, join = -1, alphaFlag = -1;
    const float* lengths = nullptr;
    KIVUInt8 answered = 0;
    getStroke(port, &width, &phase, &count, &lengths, &cap, &join, &miter, &answered);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(phase, 0.5f);
    // An ASSERT, because the next line reads the second dash length through the answered pointer.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(lengths[1], 2);
    // The test never sets a miter limit, so this is the value a new port starts with.
    EXPECT_EQ(miter, 10);
    EXPECT_EQ(getAlpha(port, &alpha, &alphaFlag), nullptr);
    EXPECT_EQ(alpha, 0.25f);
    EXPECT_EQ(alphaFlag, 0);
    // A null matrix undoes both Concats at once: m.a goes from 2 back to 1 and m.tx from 6 to 0.
    setMatrix(port, nullptr);
    getMatrix(port, &m);
    EXPECT_EQ(m.a, 1);
    EXPECT_EQ(m.tx, 0);
    portRow<PortRows::GRestore>()(port);
    EXPECT_EQ(level(port), 1);
    // Null is accepted for the outputs not wanted. The variable still holds the paint from the
    // first query, so a null here shows that the outer level, where no paint was set, really
    // answered.
    getColor(port, &server, nullptr, nullptr);
    EXPECT_EQ(server, nullptr);
    char text[512];
    KIVHost_RecordingPortText(port, text, sizeof text);
    // Searched for rather than compared whole, since the log also holds the calls before these and
    // the GetColorServer query after them.
    EXPECT_NE(std::string(text).find("SetMatrix null\nGetMatrix\nGRestore\nCurrentGStateLevel\n"),
              std::string::npos)
        << text;
    for (KIVContainer made : {paint, space, port})
        hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(made);
}

}  // namespace
