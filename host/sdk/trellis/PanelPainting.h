#pragma once

#include "lintel/ITSUnknown.h"

#include <windows.h>

namespace trellis {

// Paints a panel's face and its widget tree (the view at the origin) onto the
// device context, over the width and height given: drawn into a bitmap port
// first, then copied, so a panel looks the same on screen and in a picture.
void paintPanel(HDC dc, ITSUnknown* view, int width, int height);

}  // namespace trellis
