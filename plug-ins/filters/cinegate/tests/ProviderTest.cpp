// The provider as the host's movie features use it: starting QuickTime,
// checking and opening locations, posters written as JPEG files the host reads.
#include "CinegateFixture.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IErrorStringService.h"
#include "support/FileBytes.h"

#include <float.h>

#include <vector>

namespace {

using namespace cinegate_tests;

constexpr ErrorCode kOk{0};
constexpr ErrorCode kRefusal{1};
constexpr ErrorCode kFileError = hostCode(cinegate::kUnspecifiedQuickTimeError);
constexpr ErrorCode kMpegNeedsVersion6 = hostCode(cinegate::kMpegURLNeedsQuickTime6);

class Provider : public CinegateTest {};

TEST_F(Provider, StartingQuickTimeSetsTheVersionAndStatusAndStoppingEndsIt) {
    // Before the first start the status is a refusal and the version -1, which cannot be mistaken
    // for a real version.
    EXPECT_EQ(provider_->GetStartStatus(), kRefusal);
    EXPECT_EQ(provider_->GetQuickTimeVersion(), -1);
    EXPECT_EQ(start(6), kOk);
    EXPECT_EQ(provider_->GetQuickTimeVersion(), 6);
    EXPECT_EQ(provider_->GetStartStatus(), kOk);
    EXPECT_EQ(qt_.call<quicktime::StartCountProc>("QTStandInStartCount")(), 1);
    EXPECT_TRUE(qt_.call<quicktime::MoviesEnteredProc>("QTStandInMoviesEntered")());
    EXPECT_EQ(provider_->GetProviderKind(), 15);
    EXPECT_EQ(provider_->GetErrorTableID(), 200);
    EXPECT_TRUE(provider_->IsProviderEnabled());
    EXPECT_EQ(provider_->StopQuickTime(), kOk);
    // Stopping must undo both steps of the start: the count is back at 0 and the movie toolbox has
    // been left.
    EXPECT_EQ(qt_.call<quicktime::StartCountProc>("QTStandInStartCount")(), 0);
    EXPECT_FALSE(qt_.call<quicktime::MoviesEnteredProc>("QTStandInMoviesEntered")());
}

TEST_F(Provider, TheProviderIsPartOfItsBossAndCountedThroughIt) {
    // Goes from the provider to its boss and back. The pointer that returns must be the one the
    // test began with, not a second provider made on the way.
    InterfacePtr<IBoss> boss(provider_, kBossIID);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->GetClass(), harness::kQuickTimeMediaAccessBoss);
    InterfacePtr<IMediaAccessProvider> again(boss, UseDefaultIID());
    EXPECT_EQ(again.get(), provider_.get());
    // Asking for an interface the boss does not carry gives an empty pointer.
    EXPECT_FALSE(InterfacePtr<ITSStream>(provider_, kStreamIID));
}

TEST_F(Provider, AFailedStartIsMappedAndKeptAsTheStartStatus) {
    const auto fail = qt_.call<quicktime::FailCallProc>("QTStandInFailCall");
    // The QuickTime error picks the code: two errors of InitializeQTML give two codes, and so do
    // two errors of EnterMovies. kMemFullErr has no code of its own here and falls to the general
    // one.
    const struct {
        const char* call;
        quicktime::OSErr error;
        ErrorCode code;
    } cases[] = {
        {"InitializeQTML", quicktime::kNotInitializedErr, hostCode(cinegate::kQuickTimeNotInitialized)},
        {"InitializeQTML", quicktime::kComponentDllEntryNotFoundErr,
         hostCode(cinegate::kMissingQuickTimeComponent)},
        {"EnterMovies", quicktime::kQtmlDllLoadErr, hostCode(cinegate::kQuickTimeNotInstalled)},
        {"EnterMovies", quicktime::kMemFullErr, kFileError}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(fail(c.call, c.error));
        EXPECT_EQ(provider_->StartQuickTime(), c.code);
        EXPECT_EQ(provider_->GetStartStatus(), c.code);
        EXPECT_EQ(provider_->GetAndClearLastError(), ErrorCode(0));  // GetStartStatus cleared it
        // a.mov passes this check after a good start, so the code answered here is the failed
        // start's, carried over to later calls.
        EXPECT_EQ(provider_->CheckLocation(MediaLocation(0, TSString(L"a.mov"))), c.code);
        fail(c.call, quicktime::kNoErr);
        provider_->StopQuickTime();
        qt_.reset();
    }
}

TEST_F(Provider, MpegLocationsNeedVersionSixAndOtherLocationsPass) {
    // What follows the last dot decides, whatever its case: clip.mpg.mov counts as a mov and
    // x.MpEg as an MPEG. A name without a dot, or with nothing after it, passes.
    const struct {
        const wchar_t* location;
        bool mpeg;
    } locations[] = {{L"C:\\m\\clip.mpeg", true}, {L"clip.M1V", true}, {L"http://h/x.MpEg", true},
                     {L"clip.mov", false},        {L"no dot", false},  {L"trailing.", false},
                     {L"clip.mpg.mov", false},    {L"a.m75", true}};
    for (const int version : {5, 6, 7}) {
        SCOPED_TRACE(version);
        // Each round has to start QuickTime again with another version, so the one before is
        // stopped first. In the first round nothing has been started yet.
        provider_->StopQuickTime();
        ASSERT_EQ(start(version), kOk);
        for (const auto& l : locations) {
            for (const std::int16_t kind : {MediaLocation::kFileKind, MediaLocation::kURLKind}) {
                const MediaLocation location(kind, TSString(l.location));
                // clip.M1V with version 5 expects kMpegNeedsVersion6, with 6 or 7 kOk; clip.mov
                // expects kOk with all three.
                const ErrorCode expected = l.mpeg && version < 6 ? kMpegNeedsVersion6 : kOk;
                EXPECT_EQ(provider_->CheckLocation(location), expected) << l.location;
                EXPECT_EQ(provider_->GetAndClearLastError(), expected) << l.location;
                // The yes-or-no question must leave the same last error as CheckLocation, so that
                // the host can find out why the answer was no.
                EXPECT_EQ(provider_->CanOpenLocation(location), expected == kOk ? kTrue : kFalse)
                    << l.location;
                EXPECT_EQ(provider_->GetAndClearLastError(), expected) << l.location;
            }
        }
    }
    // Length alone does not fail the check: 32,000 characters without a dot pass. Opening a
    // location that long is another matter and fails in the test of failed opens.
    EXPECT_EQ(provider_->CheckLocation(MediaLocation(0, TSString(std::wstring(32000, L'x').c_str()))), kOk);
}

TEST_F(Provider, TheOpenLocationReopensAndAnyOtherIsRefusedWhileItIsOpen) {
    ASSERT_EQ(start(), kOk);
    const auto first = threeFrameMovie(L"first.mov");
    const auto second = threeFrameMovie(L"second.mov");
    EXPECT_FALSE(provider_->IsMovieOpen());
    ASSERT_EQ(open(first), kOk);
    EXPECT_TRUE(provider_->IsMovieOpen());
    // Opening what is already open answers kOk without making a second movie; the count of 1 below
    // shows it.
    EXPECT_EQ(open(first), kOk);
    EXPECT_EQ(provider_->GetAndClearLastError(), kOk);
    EXPECT_EQ(open(second), kRefusal);
    EXPECT_EQ(provider_->GetAndClearLastError(), kRefusal);
    // The same text given as a URL is another location: the kind takes part in the comparison as
    // well as the text.
    EXPECT_EQ(
        provider_->OpenMovie(MediaLocation(MediaLocation::kURLKind, TSString(first.wstring().c_str())), 0),
        kRefusal);
    EXPECT_EQ(live(quicktime::LiveKind::Movies), 1);
    // The refused opens must not have replaced the location of the movie that is open.
    const MediaLocation kept = provider_->GetMediaLocation();
    EXPECT_TRUE(kept.IsFile());
    EXPECT_TRUE(kept.GetLocation() == TSString(first.wstring().c_str()));

    EXPECT_EQ(provider_->CloseMovie(), kOk);
    EXPECT_FALSE(provider_->IsMovieOpen());
    EXPECT_EQ(live(quicktime::LiveKind::Movies), 0);
    EXPECT_EQ(open(second), kOk);
}

TEST_F(Provider, BoundsComeFromTheMovieMovedToTheOrigin) {
    ASSERT_EQ(start(), kOk);
    // Filled with values that fit none of the expected results, so bounds the provider did not
    // write could not pass for right ones.
    TSRect bounds{1, 2, 3, 4};
    EXPECT_EQ(provider_->GetMovieBounds(&bounds), kRefusal);
    EXPECT_EQ(provider_->GetAndClearLastError(), kRefusal);
    // Without a movie even the yes-or-no questions record a refusal, which is why each is followed
    // by a read that clears it for the next.
    EXPECT_FALSE(provider_->CanCaptureFrame());
    EXPECT_EQ(provider_->GetAndClearLastError(), kRefusal);
    EXPECT_FALSE(provider_->HasDefaultPoster());
    EXPECT_EQ(provider_->GetAndClearLastError(), kRefusal);

    // The boxes are given as top, left, bottom, right. The natural box is 84 - 20 = 64 wide and 58
    // - 10 = 48 high, the movie box 45 - 5 = 40 wide and 35 - 5 = 30 high. Their corners differ
    // from 0, so the results also show the move to the origin.
    const auto path = threeFrameMovie(L"boxes.mov", "--natural 10 20 58 84 --movie-box 5 5 35 45");
    ASSERT_EQ(open(path), kOk);
    ASSERT_EQ(provider_->GetNaturalBounds(&bounds), kOk);
    EXPECT_EQ(bounds, (TSRect{0, 0, 64, 48}));
    ASSERT_EQ(provider_->GetMovieBounds(&bounds), kOk);
    EXPECT_EQ(bounds, (TSRect{0, 0, 40, 30}));
    EXPECT_TRUE(provider_->HasDefaultPoster());
    EXPECT_TRUE(provider_->CanCaptureFrame());
    // A null pointer is refused even with a movie open.
    EXPECT_EQ(provider_->GetMovieBounds(nullptr), kRefusal);
}

TEST_F(Provider, FailedOpensAnswerTheirMappedCodesAndLeaveNoMovie) {
    ASSERT_EQ(start(), kOk);
    const auto garbage = folder_ / L"garbage.mov";
    testing_support::writeFileBytes(garbage, "this is not a movie at all");
    const auto setURL = qt_.call<quicktime::SetURLProc>("QTStandInSetURL");
    // An entry with no path and an error makes this URL fail with that error when it is opened.
    setURL("http://movies.invalid/gone.mov", nullptr, quicktime::kCouldNotResolveDataRef);
    // The two rows about the code page hold characters a Windows code page may lack. A conversion
    // that puts the nearest letter in their place, such as a plain A for U+0100, would name a
    // different file, so the open has to fail instead.
    const struct {
        const char* name;
        MediaLocation location;
        ErrorCode code;
    } cases[] = {
        {"missing file", fileLocation(folder_ / L"missing.mov"), kFileError},
        {"not a movie", fileLocation(garbage), hostCode(cinegate::kNotAMovie)},
        {"unresolved URL", MediaLocation(1, TSString(L"http://movies.invalid/gone.mov")),
         hostCode(cinegate::kDataRefNotResolved)},
        {"unknown URL", MediaLocation(1, TSString(L"http://movies.invalid/other.mov")),
         hostCode(cinegate::kDataRefNotResolved)},
        {"outside the code page", MediaLocation(0, TSString(L"C:\\\u4E00\u4E01.mov")), kFileError},
        {"best fit would change it", MediaLocation(0, TSString(L"C:\\\u0100.mov")), kFileError},
        {"32,000 characters", MediaLocation(0, TSString((std::wstring(32000, L'x') + L".mov").c_str())),
         kFileError},
        {"empty", MediaLocation(0, TSString(L"")), kFileError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ErrorCode code = provider_->OpenMovie(c.location, 0);
        EXPECT_NE(code, kOk);
        // For a URL the table does not hold, the test asks just that the open fails and that the
        // last error repeats its code; the code itself is not compared.
        if (std::string(c.name) != "unknown URL") {
            EXPECT_EQ(code, c.code);
        }
        EXPECT_EQ(provider_->GetAndClearLastError(), code);
        EXPECT_FALSE(provider_->IsMovieOpen());
        // Checked in each round, since a failed open may already have made handles or a movie that
        // it must give back.
        expectNothingLive();
    }
}

TEST_F(Provider, AURLOpensThroughTheStandInsTableAndTheFlagAsksNothing) {
    ASSERT_EQ(start(), kOk);
    const auto path = threeFrameMovie(L"remote.mov");
    // Maps the URL to the local movie, so the open runs without a network.
    qt_.call<quicktime::SetURLProc>("QTStandInSetURL")("http://movies.invalid/a.mov", path.wstring().c_str(),
                                                       0);
    const MediaLocation url(MediaLocation::kURLKind, TSString(L"http://movies.invalid/a.mov"));
    ASSERT_EQ(provider_->OpenMovie(url, 1), kOk);
    EXPECT_FALSE(provider_->GetMediaLocation().IsFile());
    // The flag was 1 on the first open and is 0 now. The flags take no part in deciding whether
    // this is the open location.
    EXPECT_EQ(provider_->OpenMovie(url, 0), kOk);
    EXPECT_EQ(provider_->CloseMovie(), kOk);

    // Flag 1 adds the don't-ask bit to the flags QuickTime is given. Flag 2, tried below, does
    // not, so not every nonzero value asks for it.
    ASSERT_EQ(open(path, 1), kOk);
    EXPECT_EQ(qt_.call<quicktime::LastNewMovieFlagsProc>("QTStandInLastNewMovieFlags")(),
              quicktime::kNewMovieActive | quicktime::kNewMovieDontAskUnresolvedDataRefs);
    // The close is needed: opening the same location again would just answer kOk, and the flags
    // read afterwards would still be those of the open before.
    provider_->CloseMovie();
    ASSERT_EQ(open(path, 2), kOk);
    EXPECT_EQ(qt_.call<quicktime::LastNewMovieFlagsProc>("QTStandInLastNewMovieFlags")(),
              quicktime::kNewMovieActive);
}

TEST_F(Provider, TheHostsControlWordIsPutBackAfterAnOpenThatChangedIt) {
    ASSERT_EQ(start(), kOk);
    const auto path = threeFrameMovie();
    // A mask of 0 changes nothing, so this just reads the control word to put it back at the end.
    const unsigned original = _controlfp(0, 0);
    _controlfp(0x9001F, 0xFFFFF);
    qt_.call<quicktime::SetOpenControlWordProc>("QTStandInSetOpenControlWord")(_PC_64 | _MCW_EM | _RC_CHOP);
    ASSERT_EQ(open(path), kOk);
    EXPECT_EQ(_controlfp(0, 0) & 0xFFFFF, 0x9001Fu);
    // The control word belongs to the thread, and later tests on it would compute with the changed
    // one.
    _controlfp(original, 0xFFFFF);
}

TEST_F(Provider, TheDefaultPosterIsMadeOnceAsAJpegOfTheNaturalBounds) {
    ASSERT_EQ(start(), kOk);
    EXPECT_EQ(provider_->GetDefaultPosterStream(), nullptr);  // no movie
    // Top, left, bottom, right again: 96 high and 128 wide, which is why the JPEG is expected as
    // 128 by 96. The sizes differ so that swapped sides would show.
    const auto path = threeFrameMovie(L"poster.mov", "--natural 0 0 96 128");
    ASSERT_EQ(open(path), kOk);
    ITSStream* poster = provider_->GetDefaultPosterStream();
    ASSERT_NE(poster, nullptr);
    EXPECT_EQ(provider_->GetAndClearLastError(), kOk);
    EXPECT_EQ(poster->IsReading(), kTrue);
    // The stream is handed out ready to read from position 0, and the host need not seek first.
    EXPECT_EQ(poster->Tell(), 0u);
    const auto file = fileOf(poster);
    expectJpeg(file, 128, 96, kPosterColours);

    // Asked again: the same stream, nothing drawn again.
    const auto before = std::filesystem::last_write_time(file);
    // With NewGWorld failing, a second drawing would end in an error. The same pointer and an
    // unchanged write time therefore show that the first poster was handed out again.
    qt_.call<quicktime::FailCallProc>("QTStandInFailCall")("NewGWorld", quicktime::kMemFullErr);
    EXPECT_EQ(provider_->GetDefaultPosterStream(), poster);
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    qt_.call<quicktime::FailCallProc>("QTStandInFailCall")("NewGWorld", 0);

    // The stream reads the file's bytes from its start.
    const std::string bytes = testing_support::readFileBytes(file);
    std::vector<char> read(bytes.size());
    // The count returned must be the file's whole length, so a short read fails here before the
    // bytes are compared.
    EXPECT_EQ(poster->Read(read.data(), static_cast<std::uint32_t>(read.size())), bytes.size());
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
}

TEST_F(Provider, AnEmptyPosterFrameFallsBackToThePictureAtTimeZero) {
    ASSERT_EQ(start(), kOk);
    // The poster time 120 falls on the third frame (120 / 60 = 2), but the poster picture is
    // empty, so the first frame's colours are expected.
    const auto path = threeFrameMovie(L"empty-poster.mov", "--poster-time 120 --poster-empty");
    ASSERT_EQ(open(path), kOk);
    ITSStream* poster = provider_->GetDefaultPosterStream();
    ASSERT_NE(poster, nullptr);
    expectJpeg(fileOf(poster), 64, 48, kPosterColours);

    provider_->CloseMovie();
    // The counterpart: the same poster time with a picture to draw must give the third frame,
    // which shows that the fallback is not taken when it is not needed.
    const auto later = threeFrameMovie(L"later-poster.mov", "--poster-time 120");
    ASSERT_EQ(open(later), kOk);
    poster = provider_->GetDefaultPosterStream();
    ASSERT_NE(poster, nullptr);
    expectJpeg(fileOf(poster), 64, 48, kThirdColours);
}

TEST_F(Provider, APosterFileThatCannotBeWrittenIsNotReadAsItStands) {
    ASSERT_EQ(start(), kOk);
    const auto path = threeFrameMovie();
    ASSERT_EQ(open(path), kOk);
    // The path is kept after the movie closes, because the file stays there and the next poster is
    // written to the same place. The test rests on both.
    const auto file = fileOf(provider_->GetDefaultPosterStream());
    ASSERT_FALSE(file.empty());
    provider_->CloseMovie();

    // Another program holds the old poster open without sharing it.
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Opening the movie still works: the poster file is not written until the poster is asked for.
    ASSERT_EQ(open(path), kOk);
    // No stream at all, rather than one that reads the old poster's bytes as if they were new.
    EXPECT_EQ(provider_->GetDefaultPosterStream(), nullptr);
    EXPECT_EQ(provider_->GetAndClearLastError(), kFileError);
    CloseHandle(held);
    // The failure is not remembered. Once the file is free, the next request writes it.
    EXPECT_NE(provider_->GetDefaultPosterStream(), nullptr);
}

TEST_F(Provider, DestroyingTheProviderRemovesBothPosterFiles) {
    ASSERT_EQ(start(), kOk);
    ASSERT_EQ(open(threeFrameMovie()), kOk);
    // Both paths are taken now, since the streams they come from cannot be asked once the provider
    // is gone.
    const auto poster = fileOf(provider_->GetDefaultPosterStream());
    PlayerWindow window;
    ASSERT_EQ(provider_->CreatePlayer(window.handle(), 64, 48, 0, 0), kOk);
    ASSERT_EQ(provider_->CaptureFrame(), kOk);
    const auto frame = fileOf(provider_->GetFramePosterStream());
    ASSERT_FALSE(poster.empty());
    ASSERT_FALSE(frame.empty());
    EXPECT_NE(poster, frame);
    EXPECT_TRUE(std::filesystem::exists(poster));
    EXPECT_TRUE(std::filesystem::exists(frame));
    // Neither the player nor the movie has been closed, so the checks below show that destroying
    // the provider ends both as well as deleting the files.
    provider_.reset();
    EXPECT_FALSE(std::filesystem::exists(poster));
    EXPECT_FALSE(std::filesystem::exists(frame));
    expectNothingLive();
}

TEST_F(Provider, ErrorCodesReadAsTheTablesTexts) {
    // Several codes share a text: kNotAMovie, kDataRefNotResolved and kUserCanceled read the same,
    // so a text does not lead back to one code.
    const struct {
        std::int32_t code;
        const char* text;
    } cases[] = {
        {cinegate::kURLNotVerified, "Download failed because URL could not be verified."},
        {cinegate::kNotAMovie, "Failed due to QuickTime error."},
        {cinegate::kMissingQuickTimeComponent,
         "Please install QuickTime using the Recommended installation (not the Minimium installation) so "
         "the necessary components are available."},
        {cinegate::kQuickTimeNotInitialized, "Failed because QuickTime is not available."},
        {cinegate::kUnspecifiedDownloadError, "Download failed due to a QuickTime error."},
        {cinegate::kFTPError, "Download failed because URL could not be verified."},
        {cinegate::kMpegURLNeedsQuickTime6, "URLs to MPEGs require QuickTime 6 or greater."},
        {cinegate::kQuickTimeWrongVersion, "QuickTime 6.0 or later is required for full movie support."},
        {cinegate::kQuickTimeFatalError,
         "QuickTime experienced a serious error. Please save your work and restart Brivane."},
        {cinegate::kQuickTimeDisabled,
         "Movie support is not available because QuickTime access is disabled. To enable movie support, "
         "please save your work and restart Brivane."},
        {cinegate::kDataRefNotResolved, "Failed due to QuickTime error."},
        {cinegate::kUserCanceled, "Failed due to QuickTime error."},
    };
    for (const auto& c : cases) {
        TSString text;
        // Each code is looked up in two ways, here with the plug-in and table named and below from
        // the code alone. Both must reach the same text.
        EXPECT_TRUE(LookUpErrorString(PluginID(0x14A01), cinegate::kErrorTableID, hostCode(c.code), &text))
            << std::hex << c.code;
        EXPECT_EQ(ToUTF8(text), c.text) << std::hex << c.code;
        EXPECT_EQ(ToUTF8(ErrorUtils::TSGetErrorString(hostCode(c.code))), c.text) << std::hex << c.code;
    }
    // These codes have no entry, and the lookup has to say so rather than give a neighbour's text.
    // The last one lies just past kUserCanceled, which does have a text, so it tests the end of
    // the table.
    for (const std::int32_t host : {cinegate::kMovieCannotCapture, cinegate::kMovieNoPixels,
                                    cinegate::kMovieConnectionTimedOut, cinegate::kUserCanceled + 1}) {
        TSString text;
        EXPECT_FALSE(LookUpErrorString(PluginID(0x14A01), cinegate::kErrorTableID, hostCode(host), &text))
            << std::hex << host;
    }
}

}  // namespace
