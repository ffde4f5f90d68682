#pragma once

#include <string>

namespace testing_support {

// The checkout the tests were built from, as CTest passes it (a Linux path,
// which Wine also opens); empty when the program was started by hand without it.
std::string projectSourceDir();

}  // namespace testing_support
