// The port's path under construction: the client's path segment buffer over
// Vantry's memory interface, 64 points inline (made once, in
// PathSegmentBuffer.cpp).
#pragma once

#include "kivclient/KIV_T_MT.h"
#include "kivclient/PathSegmentBuffer.h"

extern template class kivclient::PathSegmentBuffer<KIV_T_MT::Policy>;

namespace vantry {

using PathSegmentBuffer = kivclient::PathSegmentBuffer<KIV_T_MT::Policy>;

}  // namespace vantry
