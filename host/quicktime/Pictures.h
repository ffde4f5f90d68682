#pragma once

// Pictures as the stand-in makes them: a handle holding the picture's header,
// then the pixels it draws (0xAARRGGBB rows), scaled to where it is drawn.
#include "quicktime/QuickTimeClient.h"

#include <cstdint>

namespace quicktime {

struct GrafPort;

// Null when the block cannot be had; an empty frame or no image makes a picture that draws nothing.
PicHandle newPicture(const Rect& frame, const std::uint32_t* image, int width, int height);
bool isPicture(PicHandle picture);
void drawPicture(GrafPort& port, PicHandle picture, const Rect& destination);

}  // namespace quicktime
