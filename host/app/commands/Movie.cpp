// `brivane movie <movie> [--poster a.jpg] [--frame b.jpg]`: loads Cinegate, starts
// QuickTime (the stand-in beside brivane), opens the movie, writes its default
// poster, plays it in a headless window for some events, captures the frame
// the player reached and prints every answer with its error text. In the demo
// it runs on the sample movie written at build time; its test judges both
// JPEGs.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "StagedOutput.h"
#include "harness/HeadlessWindow.h"
#include "harness/HostSession.h"
#include "harness/MediaAccess.h"
#include "lintel/ErrorUtils.h"

#include <windows.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <vector>

namespace brivane {
namespace {

// Bounds the event loop in playOpened: a run without failures prints three HandlePlayerEvent
// answers before the frame is captured.
constexpr int kPlayedEvents = 3;

// Holds references only, so both streams must outlive it; playMovie makes one on its stack and
// lends it to playOpened.
struct Reporter {
    std::ostream& out;
    std::ostream& err;

    // Prints an answer with its text; false for any code but 0, whose text
    // goes to standard error too.
    bool answer(const char* operation, ErrorCode code) {
        // The code is printed in decimal here and in hexadecimal on the error stream: 26 shows as
        // "26" and as "0x1a". std::dec then restores the error stream, which belongs to the caller
        // and would otherwise keep printing in hexadecimal.
        out << "  " << operation << ": " << code.Get() << "\n";
        if (code.Get() == 0) return true;
        const std::string text = ToUTF8(ErrorUtils::TSGetErrorString(code));
        err << operation << " failed: 0x" << std::hex << code.Get() << std::dec
            << (text.empty() ? "" : ", \"" + text + "\"") << "\n";
        return false;
    }
};

// An empty poster or frame path means that picture was not asked for. The movie path is required,
// and readRequest refuses a command line without one.
struct MovieRequest {
    std::filesystem::path movie;
    std::filesystem::path poster;  // none: not written
    std::filesystem::path frame;
};

// Copies what a poster stream reads into a file, whole or not at all.
bool savePoster(ITSStream* poster, const std::filesystem::path& path, std::ostream& err) {
    // The whole picture is gathered in memory before any output is staged. A null stream counts as
    // a read of 0 bytes, so it ends the loop at once and gets the same "no picture" message as an
    // empty one.
    std::vector<char> bytes;
    char block[4096];
    while (const std::uint32_t read = poster ? poster->Read(block, sizeof block) : 0)
        bytes.insert(bytes.end(), block, block + read);
    if (bytes.empty()) {
        err << cannotWrite(path, "the movie gave no picture") << "\n";
        return false;
    }
    StagedOutput output(path);
    std::string error = output.problem();
    if (error.empty()) {
        // The stream lives only inside this block, so it is closed before commit is called below.
        // The flush is part of the test because a write can succeed into the buffer and fail only
        // when the bytes reach the disk.
        std::ofstream file(output.temporary(), std::ios::binary);
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
            error = cannotWrite(path, "the picture could not be written whole");
    }
    if (error.empty() && output.commit(error)) return true;
    err << error << "\n";
    return false;
}

// The player's part, on an opened movie; stops at the first step that fails.
bool playOpened(IMediaAccessProvider* provider, const MovieRequest& request, Reporter& report) {
    TSRect natural;
    if (!report.answer("GetNaturalBounds", provider->GetNaturalBounds(&natural))) return false;
    report.out << "  natural bounds: " << natural.right << " x " << natural.bottom << "\n";
    if (!request.poster.empty()) {
        ITSStream* poster = provider->GetDefaultPosterStream();
        // The call above returns a stream and no code, so its error is fetched separately, and
        // straight after it, before another provider call can come between. A null stream with
        // code 0 is still caught by savePoster.
        if (!report.answer("GetDefaultPosterStream", provider->GetAndClearLastError()) ||
            !savePoster(poster, request.poster, report.err))
            return false;
        report.out << "  default poster: " << pathText(request.poster) << "\n";
    }
    // Declared before the player is created so that it outlives it: the window goes only when this
    // function returns, after DestroyPlayer.
    harness::HeadlessWindow window;
    if (!report.answer("CreatePlayer",
                       provider->CreatePlayer(window.handle(), int(natural.right), int(natural.bottom), 0, 0)))
        return false;
    // Once the player exists, failures are kept in good and no longer returned at once, because
    // DestroyPlayer at the end must run whatever happened. Each later step tests good first and is
    // skipped after a failure.
    bool good = report.answer("StopPlayer", provider->StopPlayer()) &&
                report.answer("StartPlayer", provider->StartPlayer());
    for (int event = 0; good && event < kPlayedEvents; ++event) {
        const MSG taken = window.take(WM_TIMER);
        good = report.answer("HandlePlayerEvent", provider->HandlePlayerEvent(&taken));
    }
    // The player is stopped before the capture, and the capture is skipped if stopping fails. The
    // capture time and the frame stream below are asked for only after CaptureFrame has answered
    // 0.
    good = good && report.answer("StopPlayer", provider->StopPlayer()) &&
           report.answer("CaptureFrame", provider->CaptureFrame());
    if (good) report.out << "  capture time: " << provider->GetCaptureTime() << "\n";
    if (good && !request.frame.empty()) {
        good = savePoster(provider->GetFramePosterStream(), request.frame, report.err);
        if (good) report.out << "  frame poster: " << pathText(request.frame) << "\n";
    }
    // The call stands left of && on purpose: with good first, a failed step would short-circuit it
    // and leave the player undestroyed. The result is true only if both hold.
    return report.answer("DestroyPlayer", provider->DestroyPlayer()) && good;
}

// The whole session with one movie; stops at the first step that fails, then
// closes what it opened.
bool playMovie(const MovieRequest& request, std::ostream& out, std::ostream& err) {
    Reporter report{out, err};
    InterfacePtr<IMediaAccessProvider> provider = harness::CreateMediaAccessProvider();
    if (!provider) {
        err << "Cinegate's movie provider is not there\n";
        return false;
    }
    // A failed start returns directly, without StopQuickTime; past this point the function runs on
    // to the StopQuickTime in its last line.
    if (!report.answer("StartQuickTime", provider->StartQuickTime())) return false;
    out << "  QuickTime version: " << provider->GetQuickTimeVersion() << "\n";
    const MediaLocation location(MediaLocation::kFileKind, TSString(request.movie.wstring().c_str()));
    // A location that fails the check is never opened. Either failure leaves opened false, which
    // skips both the playing and CloseMovie.
    const bool opened = report.answer("CheckLocation", provider->CheckLocation(location)) &&
                        report.answer("OpenMovie", provider->OpenMovie(location, 0));
    bool good = opened && playOpened(provider.get(), request, report);
    // Undoes the steps in reverse order: playOpened has already destroyed its player, then the
    // movie is closed, then QuickTime stopped. As with DestroyPlayer, the calls stand before good
    // so that an earlier failure cannot skip them.
    if (opened) good = report.answer("CloseMovie", provider->CloseMovie()) && good;
    return report.answer("StopQuickTime", provider->StopQuickTime()) && good;
}

// Built from the program's own folder, so the sample is found whatever the current directory is.
// Whether the file exists is not checked here.
std::filesystem::path sampleMovie() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).parent_path() / L"samples" / L"movie" / L"sample.mov";
}

// The movie and the posters the command line asks for; kDone or the usage error said.
int readRequest(const CommandContext& context, MovieRequest& request) {
    // Optional, so that an empty argument still counts as a movie given and a second one is
    // refused.
    std::optional<std::string> movie;
    int status = kDone;
    const auto& arguments = context.arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--poster" || word == "--frame") {
            // The index goes along because the value is the next word. It has to be consumed with
            // its option, or in "--poster a.jpg" the loop would take a.jpg for the movie. If an
            // option is repeated, the last value wins.
            const auto value = optionValue(context, i, status);
            if (!value) return status;
            (word == "--poster" ? request.poster : request.frame) = pathArgument(*value);
        } else if (word.rfind("--", 0) == 0) {
            return usageError(context, "unknown option " + word);
        } else if (movie) {
            return usageError(context, "one movie at a time, not also " + word);
        } else {
            movie = word;
        }
    }
    if (!movie) return usageError(context, "no movie to open");
    request.movie = pathArgument(*movie);
    // Saving a picture over the movie would destroy the input, so both outputs are compared with
    // it before anything is opened.
    for (const auto* output : {&request.poster, &request.frame})
        if (!output->empty() && sameFile(*output, request.movie))
            return usageError(context, "the poster " + pathText(*output) + " is the movie itself");
    // The frame is saved after the poster, so with one name for both it would replace the poster.
    if (!request.poster.empty() && sameFile(request.poster, request.frame))
        return usageError(context, "--poster and --frame name one file");
    return kDone;
}

int runMovie(CommandContext& context) {
    MovieRequest request;
    if (context.sample) {
        request = {sampleMovie(), context.outputFolder / "poster.jpg", context.outputFolder / "frame.jpg"};
    } else if (const int status = readRequest(context, request); status != kDone) {
        return status;
    }
    context.out << "movie: " << pathText(request.movie) << "\n";
    // The session must exist before playMovie asks for a provider, since it brings in
    // Cinegate.dll. The provider pointer is local to playMovie, so it is released before Stop is
    // called.
    harness::HostSession session({harness::HostSession::plugin(L"Cinegate.dll")});
    const bool good = playMovie(request, context.out, context.err);
    const std::string problems = session.Stop();
    if (!problems.empty()) context.err << "shut-down: " << problems << "\n";
    // Shut-down problems fail the command even when each step with the movie succeeded.
    return good && problems.empty() ? kDone : kFailed;
}

// The details text promises behaviour kept by playOpened, playMovie and savePoster: stopping at
// the first failure, closing what was opened, writing a poster whole or not at all. Change them
// together.
const RegisterCommand registration(
    {.name = "movie",
     .usage = "<movie> [--poster <a.jpg>] [--frame <b.jpg>]",
     .inDemo = true,
     .run = runMovie,
     .summary = "open a QuickTime file through Cinegate, play it headless, write its posters",
     .details = "  --poster <a.jpg>  the movie's default poster, as a JPEG\n"
                "  --frame <b.jpg>   the frame the player reached after a few events, as a JPEG\n"
                "Each answer prints with its code; the first that fails ends the session (what was opened\n"
                "is closed) and the command. A poster is written whole or not at all. The sample plays the\n"
                "movie written at build time and writes both posters."});

}  // namespace
}  // namespace brivane
