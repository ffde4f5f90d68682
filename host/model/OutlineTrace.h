#pragma once

#include "hostdoc/Geometry.h"
#include "lintel/IGraphicsPort.h"

#include <vector>

namespace model {

// Starts a new path on the port and lays the outline's segments along it,
// leaving filling or stroking to the caller.
void traceOutline(IGraphicsPort& port, const std::vector<hostdoc::PathSegment>& outline);

}  // namespace model
