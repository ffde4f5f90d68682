#include "QTMLAccessProvider.h"

#include "CinegateCodes.h"
#include "ControlWord.h"
#include "MapQuickTimeError.h"
#include "MovieLocation.h"
#include "QuickTimeAccess.h"
#include "WritePictureJpeg.h"
#include "lintel/FileUtils.h"
#include "lintel/StreamUtil.h"

#include <string>

namespace cinegate {
namespace {

constexpr std::uint32_t kUnknownFileType = 0x3F3F3F3F;  // '????', type and creator alike
constexpr std::int32_t kOpenFlagBit = 1;
constexpr std::int32_t kDontAskUnresolvedDataRefs = quicktime::kNewMovieDontAskUnresolvedDataRefs;

BVFile temporaryFile(const wchar_t* name, bool& made) {
    WFileUtility utility;
    utility.SetTemporaryFile(TSString(name));
    made = utility.SetUniqueName() == kTrue;
    return utility.GetSysFile();
}

std::wstring textOf(const TSString& text) {
    const wchar_t* units = text.GrabTString();
    return std::wstring(units ? units : L"", static_cast<std::size_t>(text.UnitLength()));
}

}  // namespace

CQTMLAccessProvider::CQTMLAccessProvider(ITSUnknown* boss) : boss_(boss) {
    defaultPosterFile_ = temporaryFile(L"TempDefaultPoster.jpg", defaultPosterMade_);
    framePosterFile_ = temporaryFile(L"TempFramePoster.jpg", framePosterMade_);
}

CQTMLAccessProvider::~CQTMLAccessProvider() {
    framePoster_.reset();
    defaultPoster_.reset();
    deletePlayer();
    deleteMovie();
    for (const auto& [file, made] : {std::pair{&defaultPosterFile_, defaultPosterMade_},
                                     std::pair{&framePosterFile_, framePosterMade_}}) {
        if (made && WFileUtility::FileExists(*file)) WFileUtility::DeleteFileW(*file);
    }
}

void CQTMLAccessProvider::deletePlayer() {
    if (!player_) return;
    player_->Detach();
    player_.reset();
}

void CQTMLAccessProvider::deleteMovie() {
    if (!movie_) return;
    movie_->Reset();
    movie_.reset();
}

std::int32_t CQTMLAccessProvider::GetQuickTimeVersion() {
    clearLastError();
    return quickTimeMajorVersion();
}

bool16 CQTMLAccessProvider::CanOpenLocation(const MediaLocation& location) {
    clearLastError();
    return CheckLocation(location) == ErrorCode(0) ? kTrue : kFalse;
}

bool16 CQTMLAccessProvider::CanCaptureFrame() {
    clearLastError();
    if (!movie_) {
        lastError_ = kRefused;
        return kFalse;
    }
    return movie_->CanCaptureFrame() ? kTrue : kFalse;
}

ErrorCode CQTMLAccessProvider::CloseMovie() {
    clearLastError();
    if (movie_) {
        // The player plays the movie; it cannot outlive it.
        deletePlayer();
        deleteMovie();
        captureTime_ = 0;
        captured_ = 0;
        framePoster_.reset();
        defaultPoster_.reset();
    }
    return answer(lastError_);
}

std::int32_t CQTMLAccessProvider::GetProviderKind() { return kQuickTimeProviderKind; }

std::int32_t CQTMLAccessProvider::GetErrorTableID() { return kErrorTableID; }

ErrorCode CQTMLAccessProvider::GetAndClearLastError() {
    const std::int32_t last = lastError_;
    clearLastError();
    return ErrorCode(static_cast<std::uint32_t>(last));
}

ErrorCode CQTMLAccessProvider::boundsOf(quicktime::Rect (IQTMovie::*box)() const, TSRect* bounds) {
    clearLastError();
    if (!movie_ || !bounds) return answer(kRefused);
    const quicktime::Rect rect = (movie_.get()->*box)();
    *bounds = TSRect{double(rect.left), double(rect.top), double(rect.right), double(rect.bottom)};
    return answer(kSuccess);
}

ErrorCode CQTMLAccessProvider::GetMovieBounds(TSRect* bounds) {
    return boundsOf(&IQTMovie::GetMovieBox, bounds);
}

ErrorCode CQTMLAccessProvider::GetNaturalBounds(TSRect* bounds) {
    return boundsOf(&IQTMovie::GetNaturalBounds, bounds);
}

ITSStream* CQTMLAccessProvider::GetDefaultPosterStream() {
    clearLastError();
    // Without its temporary file no poster can be made; that is not a success.
    if (movie_ && !defaultPoster_ && !defaultPosterMade_) lastError_ = kUnspecifiedQuickTimeError;
    if (movie_ && !defaultPoster_ && defaultPosterMade_) {
        PictureInfo picture{};
        const std::int32_t drawn = movie_->MakePicture(&picture, kPosterFrame);
        if (drawn != kSuccess)
            lastError_ = MapQuickTimeError(drawn, kUnspecifiedQuickTimeError);
        else
            defaultPoster_ = WritePosterFile(picture, defaultPosterFile_);
    }
    return lastError_ == kSuccess ? defaultPoster_.get() : nullptr;
}

ITSStream* CQTMLAccessProvider::GetFramePosterStream() {
    clearLastError();
    return framePoster_.get();
}

ErrorCode CQTMLAccessProvider::HandlePlayerEvent(const MSG* message) {
    clearLastError();
    if (!player_ || !message) return answer(kRefused);
    const std::int32_t handled =
        player_->HandleEvent(message->hwnd, message->message, message->wParam, message->lParam, message->time,
                             message->pt.x, message->pt.y);
    return answer(MapQuickTimeError(handled, kUnspecifiedQuickTimeError));
}

bool16 CQTMLAccessProvider::IsMovieOpen() { return movie_ ? kTrue : kFalse; }

bool16 CQTMLAccessProvider::HasDefaultPoster() {
    clearLastError();
    if (!movie_) {
        lastError_ = kRefused;
        return kFalse;
    }
    return movie_->HasPoster() ? kTrue : kFalse;
}

bool16 CQTMLAccessProvider::IsProviderEnabled() { return kTrue; }

ErrorCode CQTMLAccessProvider::OpenMovie(const MediaLocation& location, std::int32_t flags) {
    clearLastError();
    lastError_ = kRefused;
    const std::int16_t kind = location.kind;
    if (movie_) {
        if (kind == location_.kind && location.GetLocation() == location_.location) return answer(kSuccess);
        return answer(kRefused);
    }
    if (!quickTimeOn()) return answer(kQuickTimeDisabled);
    // QuickTime takes 8-bit names; one the code page cannot hold exactly is
    // refused rather than turned into another file's name.
    std::string text;
    if (!toCodePageText(textOf(location.GetLocation()), text)) return answer(kUnspecifiedQuickTimeError);
    const bool isURL = location.GetKind() != MediaLocation::kFileKind;
    movie_ = std::make_unique<QTMovie>(std::move(text), isURL);
    const std::int32_t opened = movie_->Open((flags & kOpenFlagBit) ? kDontAskUnresolvedDataRefs : 0);
    const std::int32_t result =
        MapQuickTimeError(opened, isURL ? kUnspecifiedDownloadError : kUnspecifiedQuickTimeError);
    // QuickTime may leave another control word behind; the host's arithmetic relies on its own.
    restoreHostControlWord();
    if (result != kSuccess) {
        movie_.reset();
        return answer(result);
    }
    location_ = MediaLocation(kind, location.location);
    return answer(kSuccess);
}

MediaLocation CQTMLAccessProvider::GetMediaLocation() { return location_; }

ErrorCode CQTMLAccessProvider::CaptureFrame() {
    clearLastError();
    lastError_ = kRefused;
    if (movie_ && !movie_->CanCaptureFrame() && !framePosterMade_) return ErrorCode(kSuccess);
    if (!player_) return answer(kRefused);
    captureTime_ = player_->GetCurrentTime();
    framePoster_.reset();
    std::int32_t result = kRefused;
    if (movie_) {
        PictureInfo picture{};
        const std::int32_t drawn = movie_->MakePicture(&picture, kCurrentFrame);
        if (drawn == kSuccess) {
            framePoster_ = WritePosterFile(picture, framePosterFile_);
            result = lastError_;
        } else {
            result = MapQuickTimeError(drawn, kUnspecifiedQuickTimeError);
        }
    }
    captured_ = 1;
    // A failed capture is reported, not passed off as a success.
    return answer(result);
}

std::int32_t CQTMLAccessProvider::GetCaptureTime() { return captureTime_; }

bool16 CQTMLAccessProvider::HasCapturedFrame() { return captured_; }

bool16 CQTMLAccessProvider::HasPlayer() { return player_ ? kTrue : kFalse; }

ErrorCode CQTMLAccessProvider::DestroyPlayer() {
    clearLastError();
    deletePlayer();
    return answer(lastError_);
}

ErrorCode CQTMLAccessProvider::playerAnswer(std::int32_t (IQTPlayer::*operation)()) {
    const std::int32_t before = lastError_;
    clearLastError();
    if (!player_) return ErrorCode(static_cast<std::uint32_t>(before));
    return ErrorCode(static_cast<std::uint32_t>((player_.get()->*operation)()));
}

ErrorCode CQTMLAccessProvider::DrawPlayer() { return playerAnswer(&IQTPlayer::Draw); }

ErrorCode CQTMLAccessProvider::StopPlayer() { return playerAnswer(&IQTPlayer::Stop); }

ErrorCode CQTMLAccessProvider::StartPlayer() { return playerAnswer(&IQTPlayer::Start); }

ErrorCode CQTMLAccessProvider::GetStartStatus() {
    clearLastError();
    return ErrorCode(static_cast<std::uint32_t>(quickTimeStartStatus()));
}

ErrorCode CQTMLAccessProvider::CheckLocation(const MediaLocation&) {
    clearLastError();
    return ErrorCode(kSuccess);
}

ErrorCode CQTMLAccessProvider::StartQuickTime() {
    clearLastError();
    std::int32_t result = kQuickTimeOff;
    if (quickTimeOn()) {
        const QuickTimeGlue& qt = quickTime();
        result = qt.InitializeQTML(0);
        if (result == kSuccess) result = qt.EnterMovies();
    }
    if (result != kSuccess) {
        result = MapQuickTimeError(result, kUnspecifiedQuickTimeError);
    } else {
        long response = 0;
        quickTime().Gestalt(quicktime::kGestaltQuickTime, &response);
        setQuickTimeMajorVersion(
            static_cast<std::int32_t>((static_cast<unsigned long>(response) >> 24) & 0xFF));
    }
    setQuickTimeStartStatus(result);
    return answer(result);
}

ErrorCode CQTMLAccessProvider::StopQuickTime() {
    clearLastError();
    if (quickTimeOn()) {
        quickTime().ExitMovies();
        quickTime().TerminateQTML();
    }
    return answer(lastError_);
}

InterfacePtr<ITSStream> CQTMLAccessProvider::WritePosterFile(const PictureInfo& picture, const BVFile& file) {
    clearLastError();
    {
        InterfacePtr<ITSStream> writing(StreamUtil::CreateFileStreamWrite(
            file, kStreamOpenWrite | kStreamOpenTruncate, kUnknownFileType, kUnknownFileType));
        // Without a stream to write, the old file must not pass for the new picture.
        if (!writing) {
            lastError_ = kUnspecifiedQuickTimeError;
            return {};
        }
        lastError_ = WritePictureJpeg(picture, writing.get());
        if (lastError_ == kSuccess) writing->Flush();
        writing->Close();
    }
    InterfacePtr<ITSStream> reading(
        StreamUtil::CreateFileStreamRead(file, kStreamOpenRead, kUnknownFileType, kUnknownFileType));
    if (reading) reading->Seek(0, kSeekFromStart);
    if (lastError_ != kSuccess) return {};
    if (!reading) lastError_ = kUnspecifiedQuickTimeError;
    return reading;
}

ErrorCode WQTMLAccessProvider::CreatePlayer(HWND window, std::int32_t width, std::int32_t height,
                                            std::int32_t left, std::int32_t top) {
    clearLastError();
    // A second player would lose the first one's controller and port.
    if (!window || !movie_ || player_) return answer(kRefused);
    if (!movie_->CanCaptureFrame()) return answer(kMovieCannotCapture);
    captureTime_ = 0;
    captured_ = 0;
    if (!quickTimeOn()) return answer(kRefused);
    player_ = std::make_unique<WQTPlayer>();
    const quicktime::Rect bounds{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                                 static_cast<std::int16_t>(top + height),
                                 static_cast<std::int16_t>(left + width)};
    const std::int32_t result =
        MapQuickTimeError(player_->Attach(movie_.get(), window, bounds), kUnspecifiedQuickTimeError);
    if (result != kSuccess) deletePlayer();
    return answer(result);
}

ErrorCode WQTMLAccessProvider::CheckLocation(const MediaLocation& location) {
    clearLastError();
    const std::int32_t status = quickTimeStartStatus();
    if (status != kSuccess) return answer(status);
    if (isMpegLocation(textOf(location.GetLocation())) && quickTimeMajorVersion() < 6)
        lastError_ = kMpegURLNeedsQuickTime6;
    return answer(lastError_);
}

}  // namespace cinegate
