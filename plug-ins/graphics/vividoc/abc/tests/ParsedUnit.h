#pragma once

#include "AbcInfo.h"

#include <cstdint>
#include <vector>

namespace vividoc_abc_testing {

// What the toolchain's bytecode parser reads from these unit bytes.
vividoc_runtime_testing::AbcInfo parsedUnit(const std::vector<std::uint8_t>& bytes);

}  // namespace vividoc_abc_testing
