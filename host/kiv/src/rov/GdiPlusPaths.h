// GDI+ as the stand-in's geometry engine: started once, on first use, and the
// host's paths handed to it as figures.
#pragma once

#include "PathGeometry.h"

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

namespace kivhost {

// Starts GDI+ at its first use and leaves it running: the process's end stops it.
void startGdiPlus();

// Adds the path's sub-paths, every coordinate times scale, as figures; a
// curve without its three points ends the copy.
void addFigures(Gdiplus::GraphicsPath& figures, const PathData& path, float scale);

}  // namespace kivhost
