#pragma once

#include "vividoc/VantryHandles.h"
#include "vividoc_interactivity/FrameZero.h"

#include <vector>

namespace vividoc {

// Gives the frame its blocks in order, a symbol of a hyperlink button bound to
// that button's placed object. Every block is copied into a shared buffer
// first; when one cannot be made the frame gets none and the answer is false.
bool AddToFrame(const VantryFrameRef& frame, const std::vector<FrameZeroBlock>& blocks,
                const std::vector<VantryObjectRef>& hyperlinkButtons);

}  // namespace vividoc
