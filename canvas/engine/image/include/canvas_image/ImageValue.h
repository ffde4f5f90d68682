#pragma once

#include "canvas_values/AnyRegularT.h"

#include <boost/gil/image.hpp>
#include <boost/gil/typedefs.hpp>

namespace tolvo {
inline namespace version_1 {

// An RGBA picture with 8-bit channels. Rows are kept bottom first, as Targa
// files with their origin at the bottom store them.
using image_t = boost::gil::rgba8_image_t;

// A value holding a heap copy of the image; copies copy the pixels, equality
// compares sizes and bytes. Its kind is a pointer to image_t.
any_regular_t image_value(image_t image);

// The image a value holds; null for a value of another kind or one whose image
// was moved away.
const image_t* image_of(const any_regular_t& value) noexcept;

bool same_pixels(const image_t& x, const image_t& y);

}  // namespace version_1
}  // namespace tolvo
