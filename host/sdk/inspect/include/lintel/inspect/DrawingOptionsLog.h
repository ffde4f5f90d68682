#pragma once

// Host-only: what exporting plug-ins told views' drawing options, and the
// item states laid over them.
#include "lintel/LintelAPI.h"

extern "C" {

// One line per call on any drawing options of this process, oldest first:
// "destination <0|1>", "target <0|1>", "containing <0|1>" (1 when one was
// given), "mode <n>", "images <version> <resolution> <threshold> <resampling>"
// (the colour triple; the other two are logged only where they differ from it),
// "segment <flag>", "state <n>" and "state end". The text stays valid until the
// next call; LintelClearDrawingOptionsLog empties it.
LINTEL_API const char* LintelDrawingOptionsLog();
LINTEL_API void LintelClearDrawingOptionsLog();
}
