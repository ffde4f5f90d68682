#include "swf/ZlibCodecs.h"

#include "swf/PositionableStream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>

namespace swf {
namespace {

// The input one deflate call is given. Stored (level 0), zlib lays out its
// blocks by what each call brings, so that keeps the 255-byte slices; at a
// real level the output does not depend on the slicing, and large slices spare
// nearly every call and its small write of output.
constexpr uint32_t kStoredSliceBytes = 255;
constexpr uint32_t kSliceBytes = 64 * 1024;
constexpr uint32_t kOutputBytes = 4096;
constexpr uint32_t kStoredRetryBelow = 100;

voidpf allocateForZlib(voidpf, uInt items, uInt size) {
    return ::operator new(static_cast<size_t>(items) * size, std::nothrow);
}
void freeForZlib(voidpf, voidpf address) { ::operator delete(address); }

z_stream newZStream() {
    z_stream stream{};
    stream.zalloc = allocateForZlib;
    stream.zfree = freeForZlib;
    return stream;
}

// Owns a deflate state and writes each call's output to the stream at once.
class Deflater {
public:
    Deflater(PositionableStream& output) : output_(output), stream_(newZStream()) {}
    ~Deflater() {
        if (ready_) deflateEnd(&stream_);
    }

    bool Start(int level) {
        ready_ = deflateInit2(&stream_, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        return ready_;
    }
    // One deflate call; false when zlib reports anything but progress.
    bool Step(int flush, int& result) {
        stream_.next_out = out_.data();
        stream_.avail_out = kOutputBytes;
        result = deflate(&stream_, flush);
        const uint32_t produced = kOutputBytes - stream_.avail_out;
        if (produced > 0) output_.Write(out_.data(), produced);
        written_ += produced;
        return result == Z_OK || result == Z_STREAM_END || (result == Z_BUF_ERROR && produced == 0);
    }
    bool Feed(const uint8_t* data, uint32_t size) {
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = size;
        int result = Z_OK;
        while (stream_.avail_in > 0 || stream_.avail_out == 0) {
            if (!Step(Z_NO_FLUSH, result) || result == Z_BUF_ERROR) return result == Z_BUF_ERROR;
        }
        return true;
    }
    bool End() {
        int result = Z_OK;
        while (result != Z_STREAM_END) {
            if (!Step(Z_FINISH, result) || result == Z_BUF_ERROR) return false;
        }
        ready_ = false;
        return deflateEnd(&stream_) == Z_OK;
    }
    uint32_t Written() const { return written_; }

private:
    PositionableStream& output_;
    z_stream stream_;
    std::array<uint8_t, kOutputBytes> out_;
    bool ready_ = false;
    uint32_t written_ = 0;
};

// The number of compressed bytes written, or nothing when zlib failed.
std::optional<uint32_t> deflateOnce(const uint8_t* data, uint32_t total, PositionableStream& output,
                                    int level) {
    Deflater deflater(output);
    if (!deflater.Start(level)) return std::nullopt;
    const uint32_t slice = level == 0 ? kStoredSliceBytes : kSliceBytes;
    for (uint32_t offset = 0; offset < total; offset += slice) {
        if (!deflater.Feed(data + offset, std::min(slice, total - offset))) return std::nullopt;
    }
    if (!deflater.End()) return std::nullopt;
    return deflater.Written();
}

}  // namespace

uint32_t DeflateToStream(const uint8_t* data, PositionableStream& output, uint32_t count, uint32_t size,
                         bool useDefaultLevel, int64_t retryOffset) {
    const uint32_t total = count * size;
    const auto written = deflateOnce(data, total, output, useDefaultLevel ? Z_DEFAULT_COMPRESSION : 0);
    if (!written) return 0;
    if (!useDefaultLevel || *written >= kStoredRetryBelow) return *written;
    // A short stream is stored instead: the stored form is never shorter than the first attempt,
    // so it covers every byte that attempt left behind.
    output.Seek(retryOffset, SeekOrigin::Begin);
    return DeflateToStream(data, output, count, size, false, 0);
}

InflateResult InflateToMemory(const uint8_t* data, uint32_t length, uint8_t* destination,
                              uint32_t destinationSize) {
    InflateResult result;
    z_stream stream = newZStream();
    if (inflateInit2(&stream, 15) != Z_OK) return result;
    std::array<uint8_t, kOutputBytes> out;
    // One inflate call; answers zlib's result after the output went to the destination.
    auto step = [&] {
        stream.next_out = out.data();
        stream.avail_out = kOutputBytes;
        const int status = inflate(&stream, Z_NO_FLUSH);
        const uint32_t produced = kOutputBytes - stream.avail_out;
        const uint32_t room = destinationSize - result.written;
        const uint32_t kept = std::min(produced, room);
        if (kept > 0) std::memcpy(destination + result.written, out.data(), kept);
        result.written += kept;
        if (produced > room) result.overflowed = true;
        return status;
    };
    bool ended = false;
    for (uint32_t offset = 0; offset < length && !ended; offset += kSliceBytes) {
        stream.next_in = const_cast<Bytef*>(data + offset);
        stream.avail_in = std::min(kSliceBytes, length - offset);
        while (!ended && (stream.avail_in > 0 || stream.avail_out == 0)) {
            const int status = step();
            if (status == Z_BUF_ERROR) break;
            ended = status != Z_OK;
        }
    }
    while (!ended) ended = step() != Z_OK;
    inflateEnd(&stream);
    return result;
}

}  // namespace swf
