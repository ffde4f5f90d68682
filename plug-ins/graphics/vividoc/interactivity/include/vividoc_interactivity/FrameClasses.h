#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orsk {
class ABCFile;
}

namespace vividoc {

// The class of frame `frameNumber` (1-based): the class package, a point and
// "BVSWF_Frame_" with the number.
std::string FrameClassName(std::uint32_t frameNumber);

// Adds one dynamic frame class per qualified name, split at its last point into
// package and class; false when the unit refused one.
bool AddFrameClasses(orsk::ABCFile& unit, const std::vector<std::string>& qualifiedNames);

}  // namespace vividoc
