#pragma once

#include "lintel/ITSUnknown.h"

#include <windows.h>

namespace trellis {

// Paints a panel's face and its widget tree (the view at the origin) onto the
// device context, over the width and height given: drawn into a bitmap port
// first, then copied, so a panel looks the same on screen and in a picture.
void paintPanel(HDC dc, ITSUnknown* view, int width, int height);

// Paints the part of the panel within the area (in the view's coordinates) at
// the same place on the device context, as a full paint would show it there.
void paintPanelArea(HDC dc, ITSUnknown* view, const RECT& area);

}  // namespace trellis
