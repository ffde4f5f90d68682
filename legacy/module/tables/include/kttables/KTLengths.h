#pragma once

#include <cstdint>

// The stream's lengths are 16.16 fixed-point points.
namespace kttables {

constexpr uint32_t kOneInch = 72u << 16;

// Widths and heights: inches rounded half up to 1/100.
double roundedInches(uint32_t length);
// Insets: inches, not rounded.
double inches(uint32_t length);
// Sizes, leading, spacing and weights.
double points(int32_t length);

}  // namespace kttables
