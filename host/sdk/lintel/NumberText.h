#pragma once

#include <string>

namespace lintel {

// The one form of a real in texts: the shortest decimal that reads back to the
// same double ("0.1", "1e+21", "-0", "nan", "inf").
std::string shortestReal(double value);

}  // namespace lintel
