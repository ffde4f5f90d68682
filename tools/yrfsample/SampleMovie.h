#pragma once

#include "swf/SwfAnimation.h"

#include <memory>

namespace yrfsample {

// A movie of three frames from built-in content: a filled and stroked shape, a shape filled with
// a lossless bitmap, a colour-mapped and a JPEG bitmap, and a static text with non-ASCII
// characters; placed, moved and taken away again. Every character is closed.
std::unique_ptr<swf::SwfAnimation> MakeSampleMovie();

}  // namespace yrfsample
