// `brivane movie`: the demo's run on the sample movie written at build time,
// judged by djpeg and PIL on both posters it writes.
#include "support/JpegCheck.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// The sample movie: 96 x 64, three frames of four quadrant colours, 60 time
// units each (as its build step writes it).
constexpr const char* kSampleFrames[3][4] = {{"E02020", "20C020", "2020E0", "F0F020"},
                                             {"20E0E0", "E020E0", "808080", "F08020"},
                                             {"101010", "F0F0F0", "C06000", "0060C0"}};
constexpr int kSampleWidth = 96, kSampleHeight = 64, kSampleFrameDuration = 60;

// The time the command printed for the captured frame; -1 when it printed none.
int captureTime(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        int time = 0;
        if (std::sscanf(line.c_str(), "  capture time: %d", &time) == 1) return time;
    }
    return -1;
}

// The default poster shows the first frame; the frame poster the frame the
// player had reached when it was captured.
TEST(MovieCommand, TheDemoWritesThePosterAndTheFrameThePlayerReached) {
    const testing_support::TempDir scratch;
    const auto result = testing_support::runWindowsProgram(
        testing_support::programBeside(L"brivane.exe"),
        L"movie --sample \"" + (scratch / L"sample").wstring() + L"\"", scratch.path());
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    const int time = captureTime(result.output);
    ASSERT_GE(time, 0) << result.output;
    const int reached = std::min(time / kSampleFrameDuration, 2);
    const struct {
        const wchar_t* name;
        int frame;
    } posters[] = {{L"poster.jpg", 0}, {L"frame.jpg", reached}};
    for (const auto& poster : posters) {
        const auto& colours = kSampleFrames[poster.frame];
        const auto checked = testing_support::checkJpegQuadrants(
            scratch / L"sample" / poster.name, kSampleWidth, kSampleHeight,
            {colours[0], colours[1], colours[2], colours[3]});
        EXPECT_EQ(checked.exitCode, 0) << poster.frame << ": " << checked.output;
    }
}

}  // namespace
