#pragma once

// The classes page items derive from, as plug-ins name them to add to every
// frame of a kind: text frames (kTextFrameBoss) derive from the text frame
// class 0x1701; graphic frames are of the class 0x6201 (kGraphicFrameClass)
// themselves.
#include "lintel/ids.h"

inline constexpr ClassID kTextFrameBaseClass{0x1701};
