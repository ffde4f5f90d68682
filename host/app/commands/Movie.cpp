// `brivane movie <movie> --poster a.jpg --frame b.jpg`: loads Cinegate, starts
// QuickTime (the stand-in beside brivane), opens the movie, writes its default
// poster, plays it in a headless window for some events, captures the frame
// the player reached and prints every answer with its error text. In the demo
// it runs on the sample movie written at build time and has both JPEGs checked
// by djpeg and PIL.
#include "CommandRegistry.h"
#include "harness/HeadlessWindow.h"
#include "harness/HostSession.h"
#include "harness/MediaAccess.h"
#include "lintel/ErrorUtils.h"
#include "support/JpegCheck.h"

#include <windows.h>

#include <fstream>
#include <ostream>
#include <vector>

namespace brivane {
namespace {

// The sample movie: 96 x 64, three frames of four quadrant colours, 60 time units each.
constexpr const char* kSampleFrames[3][4] = {{"E02020", "20C020", "2020E0", "F0F020"},
                                             {"20E0E0", "E020E0", "808080", "F08020"},
                                             {"101010", "F0F0F0", "C06000", "0060C0"}};
constexpr int kSampleWidth = 96, kSampleHeight = 64, kSampleFrameDuration = 60;
constexpr int kPlayedEvents = 3;

struct Reporter {
    std::ostream& out;
    bool failed = false;

    // Prints an answer with its text; any code but 0 fails the run.
    void answer(const char* operation, ErrorCode code) {
        out << "  " << operation << ": " << code.Get();
        if (code.Get() != 0) {
            const std::string text = ToUTF8(ErrorUtils::TSGetErrorString(code));
            out << " (0x" << std::hex << code.Get() << std::dec << (text.empty() ? "" : ", \"" + text + "\"")
                << ")";
            failed = true;
        }
        out << "\n";
    }
};

// Copies what a poster stream reads into a file.
bool savePoster(ITSStream* poster, const std::filesystem::path& path) {
    if (!poster) return false;
    std::vector<char> bytes;
    char block[4096];
    while (const std::uint32_t read = poster->Read(block, sizeof block))
        bytes.insert(bytes.end(), block, block + read);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty();
}

// The whole session with one movie; the capture time through `captureTime`.
bool playMovie(const std::filesystem::path& movie, const std::filesystem::path& posterPath,
               const std::filesystem::path& framePath, std::ostream& out, std::int32_t& captureTime) {
    Reporter report{out};
    InterfacePtr<IMediaAccessProvider> provider = harness::CreateMediaAccessProvider();
    if (!provider) {
        out << "  Cinegate's movie provider is not there\n";
        return false;
    }
    report.answer("StartQuickTime", provider->StartQuickTime());
    out << "  QuickTime version: " << provider->GetQuickTimeVersion() << "\n";
    const MediaLocation location(MediaLocation::kFileKind, TSString(movie.wstring().c_str()));
    report.answer("CheckLocation", provider->CheckLocation(location));
    report.answer("OpenMovie", provider->OpenMovie(location, 0));
    TSRect natural;
    report.answer("GetNaturalBounds", provider->GetNaturalBounds(&natural));
    out << "  natural bounds: " << natural.right << " x " << natural.bottom << "\n";
    const bool posterSaved = savePoster(provider->GetDefaultPosterStream(), posterPath);
    report.answer("GetDefaultPosterStream", provider->GetAndClearLastError());
    out << "  default poster: " << (posterSaved ? pathText(posterPath) : "none") << "\n";

    harness::HeadlessWindow window;
    report.answer("CreatePlayer",
                  provider->CreatePlayer(window.handle(), int(natural.right), int(natural.bottom), 0, 0));
    report.answer("StopPlayer", provider->StopPlayer());
    report.answer("StartPlayer", provider->StartPlayer());
    for (int event = 0; event < kPlayedEvents; ++event) {
        const MSG taken = window.take(WM_TIMER);
        report.answer("HandlePlayerEvent", provider->HandlePlayerEvent(&taken));
    }
    report.answer("StopPlayer", provider->StopPlayer());
    report.answer("CaptureFrame", provider->CaptureFrame());
    captureTime = provider->GetCaptureTime();
    out << "  capture time: " << captureTime << "\n";
    const bool frameSaved = savePoster(provider->GetFramePosterStream(), framePath);
    out << "  frame poster: " << (frameSaved ? pathText(framePath) : "none") << "\n";
    report.answer("DestroyPlayer", provider->DestroyPlayer());
    report.answer("CloseMovie", provider->CloseMovie());
    report.answer("StopQuickTime", provider->StopQuickTime());
    return !report.failed && posterSaved && frameSaved;
}

// djpeg decodes both posters; PIL finds the sample's size and the colours of
// the poster frame and of the frame the player reached.
bool checkSamplePosters(const std::filesystem::path& poster, const std::filesystem::path& frame,
                        std::int32_t captureTime, std::ostream& out) {
    const int reached = std::min(captureTime / kSampleFrameDuration, 2);
    bool good = true;
    for (const auto& [path, index] : {std::pair{poster, 0}, std::pair{frame, reached}}) {
        const auto& colours = kSampleFrames[index];
        const auto checked = testing_support::checkJpegQuadrants(
            path, kSampleWidth, kSampleHeight, {colours[0], colours[1], colours[2], colours[3]});
        out << "  djpeg and PIL on " << pathText(path.filename()) << " (frame " << index
            << "): " << (checked.exitCode == 0 ? "ok" : "FAILED " + checked.output) << "\n";
        good = good && checked.exitCode == 0;
    }
    return good;
}

std::filesystem::path sampleMovie() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).parent_path() / L"samples" / L"movie" / L"sample.mov";
}

int runMovie(CommandContext& context) {
    const bool demo = context.arguments.empty();
    std::filesystem::path movie = demo ? sampleMovie() : pathArgument(context.arguments[0]);
    std::filesystem::path poster = context.outputFolder / "poster.jpg",
                          frame = context.outputFolder / "frame.jpg";
    for (std::size_t i = 1; i + 1 < context.arguments.size(); i += 2) {
        if (context.arguments[i] == "--poster")
            poster = pathArgument(context.arguments[i + 1]);
        else if (context.arguments[i] == "--frame")
            frame = pathArgument(context.arguments[i + 1]);
    }
    context.out << "movie: " << pathText(movie) << "\n";
    harness::HostSession session({harness::HostSession::plugin(L"Cinegate.dll")});
    std::int32_t captureTime = 0;
    bool good = playMovie(movie, poster, frame, context.out, captureTime);
    const std::string problems = session.Stop();
    if (!problems.empty()) context.out << "  shut-down: " << problems << "\n";
    good = good && problems.empty();
    if (demo && good) good = checkSamplePosters(poster, frame, captureTime, context.out);
    return good ? 0 : 1;
}

const RegisterCommand registration({"movie",
                                    "<movie> [--poster a.jpg] [--frame b.jpg] (demo: the sample movie)", true,
                                    runMovie});

}  // namespace
}  // namespace brivane
