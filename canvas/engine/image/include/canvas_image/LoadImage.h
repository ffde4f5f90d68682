#pragma once

#include "canvas_image/ImageValue.h"

#include <string>

namespace tolvo {
inline namespace version_1 {

// Fills the image from the named resource, in the first registered format
// that recognises the file.
void load_image(image_t& image, const std::string& name);

// The function "image" of expressions, in its two forms: the name is the
// "name" entry, or the first element, when that holds a string. No arguments
// give the empty value; otherwise the result is an image value, 0 x 0 when no
// name was given.
any_regular_t image_function(const dictionary_t& arguments);
any_regular_t image_function(const array_t& arguments);

}  // namespace version_1
}  // namespace tolvo
