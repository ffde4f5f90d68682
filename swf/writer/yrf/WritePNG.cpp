/*
 * Encodes 8-bit RGB or grey pixels as a PNG in memory through libpng and hands the finished bytes
 * to the stream's factory as a file. The outer function owns the libpng structures and the inner
 * one makes the calls that can fail, so cleanup runs on success and failure alike.
 */
#include "swf/WritePNG.h"

#include "swf/XMLStream.h"

#include <png.h>

#include <csetjmp>
#include <new>

namespace swf {
namespace {

constexpr int kCompressionLevel = 6;

// libpng calls this repeatedly as output becomes ready; the pointer it returns is the vector given
// to png_set_write_fn.
void appendOutput(png_structp writer, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writer));
    try {
        out->insert(out->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        // Keeps the C++ exception from passing through libpng's C frames; png_error does not
        // return but jumps to the setjmp in encode.
        png_error(writer, "out of memory");
    }
}

// Given explicitly because libpng would otherwise use its default flush, which takes the output
// pointer for a FILE.
void flushNothing(png_structp) {}

// libpng reports errors by a long jump back into this function, so it holds nothing that needs
// destroying: the output vector belongs to the caller.
bool encode(png_structp writer, png_infop info, const uint8_t* pixels, uint32_t width, uint32_t height,
            int components, std::vector<uint8_t>* out) {
    // Returns 0 when first called and non-zero after an error, so it has to come before the libpng
    // calls below.
    if (setjmp(png_jmpbuf(writer))) return false;
    png_set_write_fn(writer, out, appendOutput, flushNothing);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_compression_level(writer, kCompressionLevel);
    // Any component count other than 3 is written as grey, one byte a pixel. libpng raises an
    // error for a zero width or height, so an empty image ends in false.
    png_set_IHDR(writer, info, width, height, 8, components == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(components == 3 ? 3 : 1);
    for (uint32_t row = 0; row < height; ++row)
        png_write_row(writer, const_cast<png_bytep>(pixels + static_cast<size_t>(row) * rowBytes));
    png_write_end(writer, nullptr);
    return true;
}

}  // namespace

bool EncodePNG(const uint8_t* pixels, uint32_t width, uint32_t height, int components,
               std::vector<uint8_t>& png) {
    png.clear();
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!writer) return false;
    png_infop info = png_create_info_struct(writer);
    if (!info) {
        png_destroy_write_struct(&writer, nullptr);
        return false;
    }
    const bool made = encode(writer, info, pixels, width, height, components, &png);
    png_destroy_write_struct(&writer, &info);
    // An error midway leaves the bytes already appended, so they are dropped and the caller never
    // sees a partial PNG.
    if (!made) png.clear();
    return made;
}

bool WritePNG(const uint8_t* pixels, XMLStream& stream, const std::string& path, uint32_t width,
              uint32_t height, int components) {
    std::vector<uint8_t> png;
    if (!EncodePNG(pixels, width, height, components, png)) return false;
    stream.GetFactory().WriteFile(path, png.data(), png.size());
    return true;
}

}  // namespace swf
