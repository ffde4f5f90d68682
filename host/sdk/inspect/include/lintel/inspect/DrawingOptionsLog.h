#pragma once

// Host-only: what exporting plug-ins told views' drawing options, and the
// item states laid over them.
#include "lintel/LintelAPI.h"

extern "C" {

// One line per call on any drawing options of this process, oldest first:
// "destination <0|1>", "target <0|1>", "containing <0|1>" (1 when one was
// given), "mode <n>", "settings <0|1>", "images <version> <resolution>
// <threshold> <resampling>" (the colour triple; the other two are logged only
// where they differ from it), "segment <flag>", "state <n>" and "state end";
// and, from the transparency utility, "configure <style UID> <option>
// <attributes 0|1>" when a view is set up to draw into a flattening port. The
// text stays valid until the next call; LintelClearDrawingOptionsLog empties it.
LINTEL_API const char* LintelDrawingOptionsLog();
LINTEL_API void LintelClearDrawingOptionsLog();
// A line of the host's own for the log.
LINTEL_API void LintelNoteDrawingOptions(const char* line);
}
