#pragma once

// The host's access to movies over QuickTime (interface 0x17602 on class 0x14A02).
#include "QTMovie.h"
#include "QTPlayer.h"
#include "lintel/BVFile.h"
#include "lintel/IMediaAccessProvider.h"
#include "lintel/ImageObjects.h"
#include "lintel/InterfacePtr.h"

#include <memory>

namespace cinegate {

class CQTMLAccessProvider : public IMediaAccessProvider {
public:
    explicit CQTMLAccessProvider(ITSUnknown* boss);
    ~CQTMLAccessProvider() override;
    CQTMLAccessProvider(const CQTMLAccessProvider&) = delete;
    CQTMLAccessProvider& operator=(const CQTMLAccessProvider&) = delete;

    ITSUnknown* QueryInterface(TSIID iid) override { return boss_->QueryInterface(iid); }
    void AddRef() override { boss_->AddRef(); }
    void Release() override { boss_->Release(); }

    std::int32_t GetQuickTimeVersion() override;
    bool16 CanOpenLocation(const MediaLocation& location) override;
    bool16 CanCaptureFrame() override;
    ErrorCode CloseMovie() override;
    std::int32_t GetProviderKind() override;
    std::int32_t GetErrorTableID() override;
    ErrorCode GetAndClearLastError() override;
    ErrorCode GetMovieBounds(TSRect* bounds) override;
    ErrorCode GetNaturalBounds(TSRect* bounds) override;
    ITSStream* GetDefaultPosterStream() override;
    ITSStream* GetFramePosterStream() override;
    ErrorCode HandlePlayerEvent(const MSG* message) override;
    bool16 IsMovieOpen() override;
    bool16 HasDefaultPoster() override;
    bool16 IsProviderEnabled() override;
    ErrorCode OpenMovie(const MediaLocation& location, std::int32_t flags) override;
    MediaLocation GetMediaLocation() override;
    ErrorCode CaptureFrame() override;
    std::int32_t GetCaptureTime() override;
    bool16 HasCapturedFrame() override;
    bool16 HasPlayer() override;
    ErrorCode DestroyPlayer() override;
    ErrorCode DrawPlayer() override;
    ErrorCode StopPlayer() override;
    ErrorCode StartPlayer() override;
    ErrorCode GetStartStatus() override;
    ErrorCode CheckLocation(const MediaLocation& location) override;
    ErrorCode StartQuickTime() override;
    ErrorCode StopQuickTime() override;

protected:
    void clearLastError() { lastError_ = 0; }
    ErrorCode answer(std::int32_t code) {
        lastError_ = code;
        return ErrorCode(static_cast<std::uint32_t>(code));
    }
    ErrorCode boundsOf(quicktime::Rect (IQTMovie::*box)() const, TSRect* bounds);
    // A player operation's answer, or with no player the last error as it stood.
    ErrorCode playerAnswer(std::int32_t (IQTPlayer::*operation)());
    // The picture as a JPEG in the file, answered as a read stream from its
    // start; null, with the error as the last error, when it could not be written.
    InterfacePtr<ITSStream> WritePosterFile(const PictureInfo& picture, const BVFile& file);
    void deletePlayer();
    void deleteMovie();

    std::unique_ptr<QTMovie> movie_;
    std::unique_ptr<WQTPlayer> player_;
    std::int32_t captureTime_ = 0;
    std::int16_t captured_ = 0;
    MediaLocation location_;
    InterfacePtr<ITSStream> framePoster_;
    InterfacePtr<ITSStream> defaultPoster_;
    BVFile defaultPosterFile_;
    bool defaultPosterMade_ = false;
    BVFile framePosterFile_;
    bool framePosterMade_ = false;
    std::int32_t lastError_ = 0;
    ITSUnknown* boss_;
};

// The Windows provider: checks locations against QuickTime's version and plays in native windows.
class WQTMLAccessProvider final : public CQTMLAccessProvider {
public:
    using CQTMLAccessProvider::CQTMLAccessProvider;

    ErrorCode CreatePlayer(HWND window, std::int32_t width, std::int32_t height, std::int32_t left,
                           std::int32_t top) override;
    ErrorCode CheckLocation(const MediaLocation& location) override;
};

}  // namespace cinegate
