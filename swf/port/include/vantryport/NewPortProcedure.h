// The procedure that makes a SWF graphics port over a frame of a movie.
#pragma once

#include "kiv/kiv_types.h"

namespace vantry {

// The new port's container (one reference for the caller). The frames and the
// movie must be this library's and belong together; a missing definition frame
// means the frame itself. Anything else, or a failure while making the port,
// is reported to the host and answers 0.
KIVContainer KIV_CALL ROVVantryNewPortProc(KIVInt32 width, KIVUInt32 height, KIVInt32 swfVersion,
                                           KIVContainer frame, KIVContainer definitionFrame,
                                           KIVContainer movie, KIVInt32 defineInMovie);

}  // namespace vantry
