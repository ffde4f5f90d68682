#pragma once

#include "SparvelCanvasBundle.h"

#include <string>
#include <string_view>

namespace tolvo::tamsel_canvas {

// Answers one call the movie made to its container, as ExternalInterface XML.
// An empty answer means the call is none of the canvas's and goes on to the
// player's own window procedure. Fails as the request's reading fails, with
// bad_cast for an argument of the wrong kind, with PreconditionFailed for too few
// arguments, and as the model's sheet fails.
std::string dispatch_portal_call(std::string_view request, SparvelCanvasBundle& bundle);

}  // namespace tolvo::tamsel_canvas
