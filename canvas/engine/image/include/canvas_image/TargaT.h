#pragma once

#include "canvas_image/ImageValue.h"

#include <streambuf>

namespace tolvo {
inline namespace version_1 {

// True-colour Targa pictures of 24 or 32 bits a pixel, uncompressed or
// run-length encoded. Reading only.
struct targa_t {
    bool detect(std::streambuf& source);
    // Rows end up bottom first whatever the file's origin. A file whose header
    // claims more pixels than it can hold, or whose run-length packets run past
    // the last pixel, fails before the image is written beyond its end.
    void read(image_t& image, std::streambuf& source, const dictionary_t& parameters);
    [[noreturn]] void write(const image_t& image, std::streambuf& target, const dictionary_t& parameters);
};

}  // namespace version_1
}  // namespace tolvo
