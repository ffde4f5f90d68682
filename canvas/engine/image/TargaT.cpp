#include "canvas_image/TargaT.h"

#include "StreambufSwizzler.h"
#include "TargaHeader.h"
#include "canvas_values/EngineErrors.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tolvo {
inline namespace version_1 {

namespace {

namespace gil = boost::gil;

// The largest picture whose bytes a 32-bit process can count.
constexpr std::uint64_t max_image_bytes = 0x7FFFFFFF;

void seek_to(std::streambuf& source, std::uint64_t offset) {
    const auto position = static_cast<std::streamoff>(offset);
    if (source.pubseekpos(position, std::ios_base::in) != std::streampos(position))
        throw std::runtime_error(error_text::swizzler_read_error);
}

// Bytes from the start of the pixels to the end of the data.
std::uint64_t bytes_from(std::streambuf& source, std::uint64_t offset) {
    const std::streamoff end = source.pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (end < 0) throw std::runtime_error(error_text::swizzler_read_error);
    const auto size = static_cast<std::uint64_t>(end);
    return size > offset ? size - offset : 0;
}

// Refuses, before the image is sized, a header that claims more pixels than
// the data can hold: plain pixels take their full bytes, and a run-length
// packet of one pixel and a header byte stands for at most 128.
void check_sizes(const targa_header_t& header, std::uint64_t available, bool run_length,
                 std::uint64_t pixel_bytes) {
    const std::uint64_t pixels = std::uint64_t{header.width} * header.height;
    if (pixels * 4 > max_image_bytes) throw std::runtime_error(error_text::targa_image_too_large);
    const std::uint64_t needed = run_length ? (pixels + 127) / 128 * (1 + pixel_bytes) : pixels * pixel_bytes;
    if (needed > available) throw std::runtime_error(error_text::targa_sizes_exceed_file);
}

// Walks the image's pixels in file order: row after row, each from its first pixel.
class pixel_cursor {
public:
    explicit pixel_cursor(image_t& image) : view_m(gil::view(image)), remaining_m(view_m.size()) {}

    std::uint64_t remaining() const noexcept { return remaining_m; }
    std::uint8_t* next() noexcept {
        auto* pixel = reinterpret_cast<std::uint8_t*>(&view_m.row_begin(y_m)[x_m]);
        if (++x_m == view_m.width()) {
            x_m = 0;
            ++y_m;
        }
        --remaining_m;
        return pixel;
    }

private:
    image_t::view_t view_m;
    std::ptrdiff_t x_m = 0;
    std::ptrdiff_t y_m = 0;
    std::uint64_t remaining_m;
};

void read_plain(streambuf_swizzler_t& in, pixel_cursor& cursor, std::size_t pixel_bytes) {
    while (cursor.remaining() != 0) in.read_pixel(cursor.next(), pixel_bytes);
}

// A header byte h of 128 or more repeats the one pixel after it h - 127 times;
// a smaller one is followed by h + 1 literal pixels.
void read_run_length(streambuf_swizzler_t& in, pixel_cursor& cursor, std::size_t pixel_bytes) {
    while (cursor.remaining() != 0) {
        const std::uint8_t packet = in.read_byte();
        const bool repeats = packet >= 128;
        const std::uint64_t count = repeats ? packet - 127u : packet + 1u;
        if (count > cursor.remaining()) throw std::runtime_error(error_text::targa_packet_past_end);
        if (!repeats) {
            for (std::uint64_t i = 0; i != count; ++i) in.read_pixel(cursor.next(), pixel_bytes);
            continue;
        }
        std::uint8_t rgba[4];
        in.read_pixel(rgba, pixel_bytes);
        for (std::uint64_t i = 0; i != count; ++i) std::copy(rgba, rgba + 4, cursor.next());
    }
}

void mirror_rows(image_t& image) {
    const auto v = gil::view(image);
    for (std::ptrdiff_t y = 0; y != v.height(); ++y) std::reverse(v.row_begin(y), v.row_end(y));
}

void turn_over(image_t& image) {
    const auto v = gil::view(image);
    for (std::ptrdiff_t top = 0, bottom = v.height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(v.row_begin(top), v.row_end(top), v.row_begin(bottom));
}

}  // namespace

bool targa_t::detect(std::streambuf& source) {
    try {
        seek_to(source, 0);
        streambuf_swizzler_t in(source);
        const targa_header_t header = read_targa_header(in);
        const bool true_colour = header.image_type == targa_header_t::uncompressed_true_colour ||
                                 header.image_type == targa_header_t::run_length_true_colour;
        return true_colour && (header.pixel_depth == 24 || header.pixel_depth == 32);
    } catch (const std::runtime_error&) {
        return false;
    }
}

void targa_t::read(image_t& image, std::streambuf& source, const dictionary_t&) {
    seek_to(source, 0);
    streambuf_swizzler_t in(source);
    const targa_header_t header = read_targa_header(in);
    const bool run_length = header.image_type == targa_header_t::run_length_true_colour;
    if (header.pixel_depth != 24 && header.pixel_depth != 32)
        throw std::runtime_error(error_text::targa_format_not_supported);
    const std::size_t pixel_bytes = header.pixel_depth / 8u;

    const std::uint64_t offset = header.pixel_offset();
    check_sizes(header, bytes_from(source, offset), run_length, pixel_bytes);
    seek_to(source, offset);

    image.recreate(header.width, header.height);
    pixel_cursor cursor(image);
    if (run_length)
        read_run_length(in, cursor, pixel_bytes);
    else
        read_plain(in, cursor, pixel_bytes);

    if (header.image_descriptor & targa_header_t::right_to_left_bit) mirror_rows(image);
    if (header.image_descriptor & targa_header_t::top_origin_bit) turn_over(image);
}

void targa_t::write(const image_t&, std::streambuf&, const dictionary_t&) {
    throw std::runtime_error(error_text::targa_writing_not_supported);
}

}  // namespace version_1
}  // namespace tolvo
