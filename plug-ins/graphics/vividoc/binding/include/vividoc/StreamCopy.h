#pragma once

#include "lintel/ITSStream.h"
#include "vividoc/HostHandles.h"

namespace vividoc {

// Copies what is left of the source into the destination in 1024-byte steps.
// False when a stream is missing, the step buffer cannot be had, or a read or
// write fails; nothing is raised.
bool CopyStreamContents(const CKIVSimpleStream& source, const CKIVSimpleStream& destination);
// The same into one of the host's streams; a short write fails.
bool CopyStreamContents(const CKIVSimpleStream& source, ITSStream& destination);

}  // namespace vividoc
