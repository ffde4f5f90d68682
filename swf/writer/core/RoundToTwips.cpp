/*
 * Rounds to a whole number, halves away from zero: -2.5 gives -3.
 */
#include "swf/RoundToTwips.h"

#include <cmath>

namespace swf {

double RoundToTwips(double value) { return std::round(value); }

}  // namespace swf
