#pragma once

// Cinegate loaded by the host in the test's process, with the QuickTime
// stand-in beside it, a provider made as the host's movie features make one,
// and movies written by the stand-in's tool.
#include "CinegateCodes.h"
#include "harness/HeadlessWindow.h"
#include "harness/HostSession.h"
#include "harness/MediaAccess.h"
#include "quicktime/Errors.h"
#include "quicktime/testing/StandIn.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace cinegate_tests {

// The frame colours of the test movies, RRGGBB for the top left, top right,
// bottom left and bottom right quadrant.
using Quadrants = std::array<const char*, 4>;
inline constexpr Quadrants kPosterColours = {"E02020", "20C020", "2020E0", "F0F020"};
inline constexpr Quadrants kSecondColours = {"20E0E0", "E020E0", "808080", "F08020"};
inline constexpr Quadrants kThirdColours = {"101010", "F0F0F0", "C06000", "0060C0"};

std::string frameOption(const Quadrants& colours);

// A code of the plug-in as the host receives it.
constexpr ErrorCode hostCode(std::int32_t code) { return ErrorCode(static_cast<std::uint32_t>(code)); }

class CinegateTest : public ::testing::Test {
protected:
    CinegateTest();
    ~CinegateTest() override;

    // Writes a movie with the stand-in's tool; the options follow the path.
    std::filesystem::path writeMovie(const std::wstring& name, const std::string& options);
    // A 64 x 48 movie of three frames (poster, second, third), 60 units each.
    std::filesystem::path threeFrameMovie(const std::wstring& name = L"three.mov",
                                          const std::string& extra = "");
    static MediaLocation fileLocation(const std::filesystem::path& path);
    ErrorCode open(const std::filesystem::path& path, std::int32_t flags = 0);
    // Starts QuickTime through the provider, answering a version first.
    ErrorCode start(int majorVersion = 7);
    // The file a poster stream reads.
    static std::filesystem::path fileOf(ITSStream* stream);
    int live(quicktime::LiveKind kind) const { return qt_.live(kind); }
    // Every stand-in object let go.
    void expectNothingLive() const;

    quicktime::testing::StandIn qt_{false};
    harness::HostSession session_;
    testing_support::TempDir folder_{L"cinegate"};
    InterfacePtr<IMediaAccessProvider> provider_;
};

// djpeg decodes the poster's file and PIL finds its size and quadrant colours.
void expectJpeg(const std::filesystem::path& path, int width, int height, const Quadrants& colours);

// A headless top-level window for players.
using PlayerWindow = harness::HeadlessWindow;

}  // namespace cinegate_tests
