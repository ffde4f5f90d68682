#pragma once

namespace swf {

// Drawing units are points; the movie's coordinates are twentieths of one.
constexpr double kTwipsPerUnit = 20;

// Rounds to a whole number with halves away from zero (2.5 gives 3, -2.5 gives -3).
double RoundToTwips(double value);

}  // namespace swf
