#include "CinegateFixture.h"

#include "support/JpegCheck.h"

namespace cinegate_tests {

using harness::HostSession;

// The leading space lets several frames be appended to one option string, as in " --frame
// E02020,20C020,2020E0,F0F020".
std::string frameOption(const Quadrants& colours) {
    return std::string(" --frame ") + colours[0] + "," + colours[1] + "," + colours[2] + "," + colours[3];
}

// session_ is declared before provider_, so the plug-in is loaded by the time a provider is asked
// for.
CinegateTest::CinegateTest()
    : session_({HostSession::plugin(L"Cinegate.dll")}), provider_(harness::CreateMediaAccessProvider()) {
    EXPECT_TRUE(provider_);
}

CinegateTest::~CinegateTest() {
    // QuickTime stops while the provider still exists; the counts come after its release, so
    // objects it held to the end are not reported as leaks.
    if (provider_) provider_->StopQuickTime();
    provider_.reset();
    expectNothingLive();
    EXPECT_EQ(session_.Stop(), "");
}

void CinegateTest::expectNothingLive() const {
    using quicktime::LiveKind;
    for (const LiveKind kind : {LiveKind::Movies, LiveKind::Handles, LiveKind::OffscreenWorlds,
                                LiveKind::Controllers, LiveKind::PortAssociations, LiveKind::MovieFiles})
        EXPECT_EQ(live(kind), 0) << "live stand-in objects of kind " << static_cast<int>(kind);
}

std::filesystem::path CinegateTest::writeMovie(const std::wstring& name, const std::string& options) {
    const auto path = folder_ / name;
    EXPECT_TRUE(quicktime::testing::writeMovie(path, options));
    return path;
}

std::filesystem::path CinegateTest::threeFrameMovie(const std::wstring& name, const std::string& extra) {
    return writeMovie(name, "--size 64 48" + frameOption(kPosterColours) + frameOption(kSecondColours) +
                                frameOption(kThirdColours) + " --frame-duration 60 " + extra);
}

MediaLocation CinegateTest::fileLocation(const std::filesystem::path& path) {
    return MediaLocation(MediaLocation::kFileKind, TSString(path.wstring().c_str()));
}

ErrorCode CinegateTest::open(const std::filesystem::path& path, std::int32_t flags) {
    return provider_->OpenMovie(fileLocation(path), flags);
}

ErrorCode CinegateTest::start(int majorVersion) {
    // Set before the provider starts QuickTime, so a version asked for during the start is already
    // this one.
    qt_.call<quicktime::SetMajorVersionProc>("QTStandInSetMajorVersion")(majorVersion);
    return provider_->StartQuickTime();
}

std::filesystem::path CinegateTest::fileOf(ITSStream* stream) {
    InterfacePtr<IFileStream> file(stream, kFileStreamIID);
    // A stream that does not offer the file interface gives an empty path, not a failure.
    if (!file) return {};
    const auto text = file->GetFile().GetPathText();
    return std::filesystem::path(std::wstring(text.Data() ? text.Data() : L"", text.UnitLength()));
}

void expectJpeg(const std::filesystem::path& path, int width, int height, const Quadrants& colours) {
    const auto checked = testing_support::checkJpegQuadrants(
        path, width, height, {colours[0], colours[1], colours[2], colours[3]});
    // The checker's output goes into the message, since the exit code alone does not say what
    // differed.
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

}  // namespace cinegate_tests
