#pragma once

// The system icons of welcome buttons without art, through GDI: where their
// opaque part lies and their tinted copies. The arithmetic is in
// IconPlacement.h and IconTint.h; this only reads and makes the bitmaps.
#include "greetpane/IconPlacement.h"
#include "greetpane/IconTint.h"
#include "winimaging/DibInfo.h"

#include <windows.h>

#include <optional>

namespace greetpane {

// Draws the icon's mask inverted into a 32 by 32 one-bit bitmap and scans it.
std::optional<OpaqueBounds> iconOpaqueBounds(HICON icon);

// A new icon with the visible grey pixels mapped along the tint's ramp and
// the old mask; null when the ramp changes nothing, the icon has no colour
// bitmap, or GDI fails (the caller then keeps the icon it has).
HICON tintIcon(HICON icon, int tint, const ButtonColours& colours);

using winimaging::topDownRgb32;

// The system's button colours, for the ramps.
ButtonColours systemButtonColours();

}  // namespace greetpane
