#pragma once

// A movie as the provider and the player use it.
#include "lintel/ImageObjects.h"
#include "quicktime/QuickTimeClient.h"

#include <cstdint>

namespace cinegate {

class IQTMovie {
public:
    // Lets go of the offscreen and the movie.
    virtual void Reset() = 0;
    virtual std::int32_t Mute() = 0;
    virtual std::int32_t Unmute() = 0;
    virtual quicktime::Rect GetMovieBox() const = 0;
    virtual quicktime::Rect GetNaturalBounds() const = 0;
    // Draws the poster picture (frame 0) or the current frame (frame 1) into an
    // offscreen and describes its pixels, which stay valid until the next
    // picture or Reset. Answers a QuickTime error or an internal number.
    virtual std::int32_t MakePicture(PictureInfo* picture, std::int32_t frame) = 0;
    virtual quicktime::Rect GetPosterBox() const = 0;
    virtual bool HasPoster() const = 0;
    virtual bool CanCaptureFrame() const = 0;
    virtual bool IsOpen() const = 0;
    virtual std::int32_t Open(std::int32_t flags) = 0;
    virtual ~IQTMovie() = default;
};

// The frames MakePicture draws.
inline constexpr std::int32_t kPosterFrame = 0;
inline constexpr std::int32_t kCurrentFrame = 1;

}  // namespace cinegate
