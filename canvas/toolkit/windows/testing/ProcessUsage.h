#pragma once

#include <cstddef>

namespace windows_testing {

// The process's private bytes, to see whether a run of operations keeps memory.
std::size_t privateBytes();

}  // namespace windows_testing
