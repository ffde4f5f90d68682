#pragma once

namespace swf {

// Rounds to a whole number with halves away from zero (2.5 gives 3, -2.5 gives -3).
double RoundToTwips(double value);

}  // namespace swf
