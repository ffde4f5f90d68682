// An image drawn as a mask with its sense reversed: the same pixels under the
// opposite decode, so what was painted shows through and the rest does not.
#pragma once

#include "vividoc/HostHandles.h"

namespace vividoc {

// A new image over the image's pixels (a virtual one over its producer) whose
// decode pair for each colour component is (1 - d0, 1 - d1), or (1, 0) where
// the image has no decode array. Errors the host answers are raised; empty for
// an empty image.
CROVImage NewInvertedImage(const CROVImage& image);

}  // namespace vividoc
