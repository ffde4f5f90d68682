#pragma once

// The stand-in's own movie file format, as tools/write_movie.py writes it. All
// numbers little-endian:
//   "QSMV", u16 version 1, u16 flags (MovieFileFlags),
//   i32 natural bounds, movie box and poster box, each top, left, bottom, right,
//   i32 time scale, i32 frame duration, i32 poster time,
//   u16 frame width, u16 frame height, u32 frame count,
//   then every frame's pixels row by row, each a u32 0xAARRGGBB,
// and nothing after them.
#include "quicktime/QuickTimeClient.h"

#include <cstdint>
#include <vector>

namespace quicktime {

enum MovieFileFlags : std::uint16_t {
    kPosterFrameEmpty = 1 << 0,  // the poster picture's frame is empty
    kVirtualReality = 1 << 1,    // a VR movie: its controller reports no time, its VR track does
};

struct MovieContents {
    std::uint16_t flags = 0;
    Rect naturalBounds;
    Rect movieBox;
    Rect posterBox;
    TimeScale timeScale = 600;
    TimeValue frameDuration = 60;
    TimeValue posterTime = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int frameCount = 0;
    std::vector<std::uint32_t> pixels;  // frameCount frames of frameWidth x frameHeight

    TimeValue duration() const { return frameDuration * frameCount; }
    // The frame shown at a time: the last one from the end on; null without frames.
    const std::uint32_t* frameAt(TimeValue time) const;
};

// kNoMovieFound when the bytes are not of the format, kInvalidMovie when they
// are but do not hold together.
[[nodiscard]] OSErr readMovieFile(const std::vector<std::uint8_t>& bytes, MovieContents& movie);

}  // namespace quicktime
