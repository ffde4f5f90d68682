// The plug-in's path under construction: the client's path segment buffer
// over the plug-in's memory interface. It keeps one inline slot spare, so the
// 64th point already moves the content to host memory (capacity 128).
#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "kivclient/PathSegmentBuffer.h"

namespace vividoc {

using PathSegmentBuffer = kivclient::PathSegmentBuffer<KIV_NT_NMT::Policy, 1>;

}  // namespace vividoc
