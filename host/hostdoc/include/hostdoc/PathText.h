#pragma once

#include "hostdoc/Document.h"

#include <string>
#include <vector>

namespace hostdoc {

// Reads a path text: "M x y", "L x y", "C x1 y1 x2 y2 x y" and "Z", separated by
// blanks; a path starts with M. Answers false with a message on the first fault.
[[nodiscard]] bool parsePathText(const std::string& text, std::vector<PathSegment>& outline,
                                 std::string& message);

}  // namespace hostdoc
