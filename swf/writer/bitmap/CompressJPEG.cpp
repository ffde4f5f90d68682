#include "swf/CompressJPEG.h"

#include "swf/SwfException.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <new>

// The library's header takes FILE and size_t from the headers above.
#include <jerror.h>
#include <jpeglib.h>

namespace swf {
namespace {

constexpr uint64_t kSpareRoom = 4096;
// The first room asked for; a larger stream makes the destination grow.
constexpr uint64_t kMostFirstRoom = uint64_t{1} << 26;
constexpr int kBaselineTables = TRUE;
constexpr int kUnscaled = 100;  // percent
constexpr int kQuantTableEntries = DCTSIZE2;

// An error manager whose error exit jumps back into CompressJPEG instead of ending the process.
struct JumpingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// A destination over a byte vector that doubles its room whenever libjpeg fills it. Both the
// tables-only stream and the image stream go into it, one after the other.
struct GrowingDestination {
    jpeg_destination_mgr manager;
    std::vector<uint8_t>* bytes;
    size_t written = 0;  // bytes libjpeg has finished with
    bool outOfMemory = false;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->back, 1);
}

// Messages are not wanted: a refused image only makes CompressJPEG answer 0.
void keepQuiet(j_common_ptr) {}

GrowingDestination& destinationOf(j_compress_ptr info) {
    return *reinterpret_cast<GrowingDestination*>(info->dest);
}

// Makes room after `written`; on failure libjpeg's error exit jumps back, so no C++ exception
// crosses the library's C frames.
void offerRoom(j_compress_ptr info, size_t wanted) {
    GrowingDestination& destination = destinationOf(info);
    try {
        if (destination.bytes->size() < destination.written + wanted) {
            destination.bytes->resize(std::max(destination.bytes->size() * 2, destination.written + wanted));
        }
    } catch (const std::bad_alloc&) {
        destination.outOfMemory = true;
    }
    if (destination.outOfMemory) ERREXIT(info, JERR_OUT_OF_MEMORY);
    destination.manager.next_output_byte = destination.bytes->data() + destination.written;
    destination.manager.free_in_buffer = destination.bytes->size() - destination.written;
}

void startStream(j_compress_ptr info) { offerRoom(info, kSpareRoom); }

// libjpeg calls this when the room is full, and has then used all of it.
boolean growRoom(j_compress_ptr info) {
    GrowingDestination& destination = destinationOf(info);
    destination.written = destination.bytes->size();
    offerRoom(info, kSpareRoom);
    return TRUE;
}

void endStream(j_compress_ptr info) {
    GrowingDestination& destination = destinationOf(info);
    destination.written = destination.bytes->size() - destination.manager.free_in_buffer;
}

void setFlatTables(j_compress_ptr info, int32_t qualityFactor) {
    const int64_t entry = std::clamp<int64_t>((int64_t{qualityFactor} + 50) / 100, 1, 255);
    unsigned int table[kQuantTableEntries];
    std::fill(std::begin(table), std::end(table), static_cast<unsigned int>(entry));
    for (int slot : {0, 1}) jpeg_add_quant_table(info, slot, table, kUnscaled, kBaselineTables);
}

// Runs between setjmp and the error exit's jump: nothing here may own anything that needs a
// destructor.
void compressRows(j_compress_ptr info, const uint8_t* rows, bool fixedTables, int32_t qualityFactor) {
    jpeg_set_defaults(info);
    if (fixedTables) {
        jpeg_set_linear_quality(info, kUnscaled, kBaselineTables);
        jpeg_write_tables(info);
    } else {
        setFlatTables(info, qualityFactor);
        info->optimize_coding = TRUE;
    }
    jpeg_start_compress(info, TRUE);
    // In 64 bits: CompressJPEG refused rows whose bytes do not fit the address space.
    const uint64_t rowBytes = uint64_t{info->image_width} * 3;
    while (info->next_scanline < info->image_height) {
        auto row = const_cast<JSAMPROW>(rows + static_cast<size_t>(info->next_scanline * rowBytes));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
}

uint64_t firstRoom(int32_t width, int32_t height) {
    const uint64_t pixels = uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0));
    return std::min(pixels * 3 + kSpareRoom, kMostFirstRoom);
}

}  // namespace

uint32_t CompressJPEG(int32_t width, const uint8_t* rows, std::vector<uint8_t>& destination, int32_t height,
                      bool fixedTables, int32_t qualityFactor) {
    destination.clear();
    if (width <= 0 || height <= 0 || !rows) return 0;
    // Rows of more bytes than a pointer difference holds cannot be in memory.
    if (uint64_t(width) * uint64_t(height) * 3 > uint64_t(PTRDIFF_MAX)) return 0;
    try {
        destination.resize(firstRoom(width, height));
    } catch (const std::bad_alloc&) {
        throw SwfException(SwfErrorCode::OutOfMemory, nullptr, nullptr);
    }

    jpeg_compress_struct info{};
    JumpingErrors errors{};
    GrowingDestination sink{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpBack;
    errors.manager.output_message = keepQuiet;
    sink.bytes = &destination;
    sink.manager.init_destination = startStream;
    sink.manager.empty_output_buffer = growRoom;
    sink.manager.term_destination = endStream;

    if (setjmp(errors.back)) {
        const bool outOfMemory = sink.outOfMemory || errors.manager.msg_code == JERR_OUT_OF_MEMORY;
        jpeg_destroy_compress(&info);
        destination.clear();
        if (outOfMemory) throw SwfException(SwfErrorCode::OutOfMemory, nullptr, nullptr);
        return 0;
    }
    jpeg_create_compress(&info);
    info.dest = &sink.manager;
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    compressRows(&info, rows, fixedTables, qualityFactor);
    jpeg_destroy_compress(&info);
    destination.resize(sink.written);
    return static_cast<uint32_t>(sink.written);
}

}  // namespace swf
