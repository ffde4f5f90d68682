// Damaged movies, every QuickTime call failing in turn and extreme sizes: each
// gives a code or a refusal, never a crash, a leaked stand-in object or a
// poster file left behind.
#include "CinegateFixture.h"
#include "support/FileBytes.h"
#include "support/TestDepth.h"

#include <random>
#include <set>

namespace {

using namespace cinegate_tests;

// Puts one provider session after another through bad input and failing calls, and checks that the
// answers are known codes and that nothing is left afterwards. useMovie is the common path: open,
// poster, player, one event, capture, destroy, close. It collects the paths of the poster files
// made on the way. The tests destroy the provider before they look for those files, because the
// provider deletes them when it goes.
constexpr ErrorCode kOk{0};

// Every answer the host can be given: success, the refusal, or a code of the plug-in or the host.
bool isCode(ErrorCode code) {
    namespace cg = cinegate;
    // Compared as a signed number, against a range for the plug-in's codes and single values for
    // the rest. A new code outside kURLNotVerified to kUserCanceled has to be added here, or the
    // scans fail when it turns up.
    const auto value = static_cast<std::int32_t>(code.Get());
    return value == cg::kSuccess || value == cg::kRefused ||
           (value >= cg::kURLNotVerified && value <= cg::kUserCanceled) || value == cg::kMovieCannotCapture ||
           value == cg::kMovieNoPixels || value == cg::kMovieConnectionTimedOut;
}

class Scans : public CinegateTest {
protected:
    // Everything the host does with a movie, recording the poster files made.
    void useMovie(IMediaAccessProvider& provider, const MediaLocation& location,
                  std::set<std::wstring>& files) {
        const ErrorCode opened = provider.OpenMovie(location, 0);
        EXPECT_TRUE(isCode(opened)) << std::hex << opened.Get();
        // A refused open leaves no movie, so there is nothing to play or close.
        if (opened != kOk) return;
        TSRect bounds;
        provider.GetNaturalBounds(&bounds);
        // No poster is allowed here, as a damaged movie may give none; the error read next must
        // still be a known code. The path goes into the set for the caller to check later.
        if (ITSStream* poster = provider.GetDefaultPosterStream()) files.insert(fileOf(poster).wstring());
        EXPECT_TRUE(isCode(provider.GetAndClearLastError()));
        // A refused player is not a failure either. The rest needs a player, so it is skipped.
        if (provider.CreatePlayer(window_.handle(), 64, 48, 0, 0) == kOk) {
            provider.StopPlayer();
            provider.StartPlayer();
            const MSG taken = window_.take(WM_TIMER);
            EXPECT_TRUE(isCode(provider.HandlePlayerEvent(&taken)));
            provider.DrawPlayer();
            EXPECT_TRUE(isCode(provider.CaptureFrame()));
            if (ITSStream* frame = provider.GetFramePosterStream()) files.insert(fileOf(frame).wstring());
            // Tearing down must succeed even while a call is set to fail; otherwise the objects
            // would stay alive after the round.
            EXPECT_EQ(provider.DestroyPlayer(), kOk);
        }
        EXPECT_EQ(provider.CloseMovie(), kOk);
    }
    PlayerWindow window_;
};

TEST_F(Scans, RandomlyDamagedMoviesGiveACodeOrAMovie) {
    ASSERT_EQ(start(), kOk);
    const std::string intact = testing_support::readFileBytes(threeFrameMovie(L"intact.mov"));
    ASSERT_FALSE(intact.empty());
    // The fixed seed gives the same damage in each run, and the round number in the trace is
    // enough to find a failing movie again.
    std::mt19937 random(104);
    std::set<std::wstring> files;
    const auto damaged = folder_ / L"damaged.mov";
    const int kRounds = testing_support::testDepth(400, 20000);
    for (int round = 0; round < kRounds; ++round) {
        std::string bytes = intact;
        const int changes = 1 + static_cast<int>(random() % 8);
        // One to eight bytes are overwritten. Three times in four the place lies within the first
        // 80 bytes, otherwise anywhere in the file. The second remainder keeps the place inside a
        // file shorter than 80 bytes.
        for (int change = 0; change < changes; ++change) {
            // Mostly the header, where sizes, boxes and counts live.
            const std::size_t at = random() % 4 ? random() % 80 % bytes.size() : random() % bytes.size();
            bytes[at] = static_cast<char>(random());
        }
        // One movie in five is also cut short, to a length from 0 to one less than its size, so an
        // empty file can occur.
        if (random() % 5 == 0) bytes.resize(random() % bytes.size());
        testing_support::writeFileBytes(damaged, bytes);
        SCOPED_TRACE(round);
        useMovie(*provider_.get(), fileLocation(damaged), files);
        // A fatal failure inside a helper ends just that helper. This check stops the loop at the
        // round that caused it.
        ASSERT_FALSE(HasFatalFailure());
    }
    // The provider has to go first: it deletes its poster files when it is destroyed.
    provider_.reset();
    for (const auto& file : files) EXPECT_FALSE(std::filesystem::exists(file));
    expectNothingLive();
}

TEST_F(Scans, EveryCallFailingInTurnGivesCodesAndLeavesNothing) {
    const char* calls[] = {"InitializeQTML",
                           "EnterMovies",
                           "Gestalt",
                           "NewHandle",
                           "FSMakeFSSpec",
                           "OpenMovieFile",
                           "CloseMovieFile",
                           "NewMovieFromFile",
                           "NewMovieFromDataRef",
                           "GetMoviesError",
                           "UpdateMovie",
                           "GetMoviePosterPict",
                           "GetMoviePict",
                           "NewGWorld",
                           "GetGWorldPixMap",
                           "LockPixels",
                           "GetPixBaseAddr",
                           "NewRgn",
                           "CreatePortAssociation",
                           "GetNativeWindowPort",
                           "WinEventToMacEvent",
                           "NewMovieController",
                           "MCEnableEditing",
                           "MCDoAction",
                           "MCActivate",
                           "MCDraw",
                           "MCIsPlayerEvent",
                           "MCGetCurrentTime"};
    // 28 calls with 4 errors each make 112 rounds, and each round opens the movie both as a file
    // and as a URL. Different errors matter because some are mapped to codes of their own.
    const quicktime::OSErr errors[] = {quicktime::kMemFullErr, quicktime::kInvalidMovie, quicktime::kParamErr,
                                       quicktime::kNotInitializedErr};
    const auto movie = threeFrameMovie();
    qt_.call<quicktime::SetURLProc>("QTStandInSetURL")("http://movies.invalid/a.mov", movie.wstring().c_str(),
                                                       0);
    const auto fail = qt_.call<quicktime::FailCallProc>("QTStandInFailCall");
    for (const char* call : calls) {
        for (const quicktime::OSErr error : errors) {
            SCOPED_TRACE(std::string(call) + " " + std::to_string(error));
            std::set<std::wstring> files;
            // A provider of its own for each round, so that a failed start or a kept error does
            // not reach the next one.
            auto provider = harness::CreateMediaAccessProvider();
            ASSERT_TRUE(provider);
            ASSERT_TRUE(fail(call, error));
            // The start itself may fail, as with InitializeQTML. The movie is used all the same,
            // since opening without a running QuickTime must also answer with a code.
            EXPECT_TRUE(isCode(provider->StartQuickTime()));
            useMovie(*provider.get(), fileLocation(movie), files);
            useMovie(*provider.get(),
                     MediaLocation(MediaLocation::kURLKind, TSString(L"http://movies.invalid/a.mov")), files);
            provider->StopQuickTime();
            provider.reset();
            // Lifted after the provider is gone, so that stopping and destroying also run with the
            // call failing.
            fail(call, quicktime::kNoErr);
            for (const auto& file : files) EXPECT_FALSE(std::filesystem::exists(file));
            expectNothingLive();
            qt_.reset();
        }
    }
}

TEST_F(Scans, EmptyAndHugeNaturalBoundsGiveACodeOrAPosterOfTheirSize) {
    ASSERT_EQ(start(), kOk);
    // The sides are top, left, bottom, right, so wide.mov is 30000 wide and 1 high. empty.mov has
    // no area to draw.
    const struct {
        const wchar_t* name;
        const char* natural;
    } cases[] = {{L"empty.mov", "0 0 0 0"}, {L"huge.mov", "0 0 100000 100000"}, {L"wide.mov", "0 0 1 30000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        const auto path = threeFrameMovie(c.name, std::string("--natural ") + c.natural);
        const ErrorCode opened = open(path);
        EXPECT_TRUE(isCode(opened));
        if (opened != kOk) continue;
        ITSStream* poster = provider_->GetDefaultPosterStream();
        // Read straight after the poster, before another call to the provider can change the last
        // error.
        const ErrorCode error = provider_->GetAndClearLastError();
        EXPECT_TRUE(isCode(error));
        // The two must agree: a missing poster comes with an error and a poster with none.
        EXPECT_EQ(poster == nullptr, error != kOk);
        TSRect bounds;
        provider_->GetNaturalBounds(&bounds);
        // The bounds start at the origin, so right and bottom are the width and height the JPEG
        // must have.
        if (poster) expectJpeg(fileOf(poster), int(bounds.right), int(bounds.bottom), kPosterColours);
        provider_->CloseMovie();
    }
}

}  // namespace
