#pragma once

#include "canvas_image/ImageFormat.h"

#include <streambuf>

namespace tolvo {
inline namespace version_1 {

// The process's image formats in registration order, "targa" first.

// Appends a format; an empty tag fails with "gil: image_io: Illegal tag name".
void register_image_format(name_t tag, poly<image_format_t> format);

// The format of that tag, or with an empty tag the first whose detect accepts
// the data; "gil: image_io: format not found" or "gil: image_io: format not
// detected" when there is none.
poly<image_format_t>& image_format(name_t tag, std::streambuf& source);

}  // namespace version_1
}  // namespace tolvo
