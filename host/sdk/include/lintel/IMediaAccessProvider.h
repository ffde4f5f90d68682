#pragma once

// The host's access to movies: where a movie is, and the interface a movie
// provider answers (0x17602) on its boss.
#include "lintel/ITSStream.h"
#include "lintel/ITSUnknown.h"
#include "lintel/MediaIDs.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"

#include <windows.h>

#include <cstdint>

// A movie's place: a file path (kind 0) or a URL (any other kind). The host
// builds one for OpenMovie; a provider keeps a copy as its current location.
class MediaLocation {
public:
    static constexpr std::int16_t kFileKind = 0;
    static constexpr std::int16_t kURLKind = 1;

    MediaLocation() = default;
    MediaLocation(std::int16_t locationKind, const TSString& text) : kind(locationKind), location(text) {}

    virtual TSString GetLocation() const { return location; }
    virtual bool16 IsFile() const { return kind == kFileKind ? kTrue : kFalse; }
    virtual std::int16_t GetKind() const { return kind; }

    // Providers read both directly as well as through the operations.
    std::int16_t kind = kFileKind;
    TSString location;
};

// A movie provider, in the slot order the host calls it by. Operations that
// answer an ErrorCode also leave it as the last error, which
// GetAndClearLastError reads; most first clear it.
class IMediaAccessProvider : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kMediaAccessProviderIID;

    virtual std::int32_t GetQuickTimeVersion() = 0;
    virtual bool16 CanOpenLocation(const MediaLocation& location) = 0;
    virtual bool16 CanCaptureFrame() = 0;
    virtual ErrorCode CloseMovie() = 0;
    virtual std::int32_t GetProviderKind() = 0;
    virtual std::int32_t GetErrorTableID() = 0;
    virtual ErrorCode GetAndClearLastError() = 0;
    virtual ErrorCode GetMovieBounds(TSRect* bounds) = 0;
    virtual ErrorCode GetNaturalBounds(TSRect* bounds) = 0;
    // Both poster streams stay the provider's: the caller neither keeps nor
    // releases them past the movie's close.
    virtual ITSStream* GetDefaultPosterStream() = 0;
    virtual ITSStream* GetFramePosterStream() = 0;
    virtual ErrorCode HandlePlayerEvent(const MSG* message) = 0;
    virtual bool16 IsMovieOpen() = 0;
    virtual bool16 HasDefaultPoster() = 0;
    virtual bool16 IsProviderEnabled() = 0;
    virtual ErrorCode OpenMovie(const MediaLocation& location, std::int32_t flags) = 0;
    virtual MediaLocation GetMediaLocation() = 0;
    virtual ErrorCode CaptureFrame() = 0;
    virtual std::int32_t GetCaptureTime() = 0;
    virtual bool16 HasCapturedFrame() = 0;
    virtual bool16 HasPlayer() = 0;
    virtual ErrorCode CreatePlayer(HWND window, std::int32_t width, std::int32_t height, std::int32_t left,
                                   std::int32_t top) = 0;
    virtual ErrorCode DestroyPlayer() = 0;
    virtual ErrorCode DrawPlayer() = 0;
    virtual ErrorCode StopPlayer() = 0;
    virtual ErrorCode StartPlayer() = 0;
    virtual ErrorCode GetStartStatus() = 0;
    virtual ErrorCode CheckLocation(const MediaLocation& location) = 0;
    virtual ErrorCode StartQuickTime() = 0;
    virtual ErrorCode StopQuickTime() = 0;
    // The boss's owner destroys the provider; nobody deletes it through this.
    virtual ~IMediaAccessProvider() = default;
};
