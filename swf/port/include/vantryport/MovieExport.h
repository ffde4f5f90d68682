// Writing a movie made through the offered interfaces: as a SWF file into a
// host stream, or as a YRF package at a path. Both first end the fonts that
// text drawing left open, so an export never writes half a glyph table.
#pragma once

#include "kiv/kiv_types.h"

namespace vantry {

// True when the whole movie reached the stream. A failure while the movie is
// written or copied to the stream answers false; a stream container without
// the simple, rewindable and positionable tables raises "invalid container".
// Only the low byte of compress counts.
KIVUInt8 KIV_CALL ExportMovie(KIVContainer movie, KIVContainer stream, KIVInt32 compress);

// True when the package was written and committed; false for a handle that is
// no movie or a missing name or path. A failed package raises its error.
KIVUInt8 KIV_CALL ExportMovieToYRF(KIVContainer movie, KIVAtom name, KIVAtom path);

}  // namespace vantry
