/*
 * Adapts a host stream to the movie writer's stream interface. The writer's 64-bit positions and
 * unsigned sizes are narrowed to the host's signed 32 bits after a range check, and host errors
 * are rethrown as the writer's own type.
 */
#include "vantryport/HostPositionableStream.h"

#include <limits>

namespace vantry {
namespace {

// Host positions and counts are 32-bit.
constexpr int64_t kLargest = std::numeric_limits<KIVInt32>::max();

// Runs a host operation; its failure becomes the writer's stream error.
template <typename Operation>
auto hostCall(Operation operation) {
    try {
        return operation();
    } catch (const KIV_T_MT::CKIVError& error) {
        // Only the host's error type is translated; other exceptions pass through unchanged.
        throw swf::StreamError(error.what());
    }
}

}  // namespace

HostPositionableStream HostPositionableStream::InHostMemory() {
    return HostPositionableStream(KIV_T_MT::CKIVPositionableStream::CreateMemoryStream());
}

uint32_t HostPositionableStream::Read(void* buffer, uint32_t size) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    // The host may return fewer bytes than asked, so reading goes on until the buffer is full or a
    // read gives nothing. A request above 2147483647 bytes takes more than one call.
    while (done < size) {
        const auto asked = static_cast<KIVInt32>(std::min<int64_t>(size - done, kLargest));
        const KIVInt32 got = hostCall([&] { return stream_.Read(bytes + done, asked); });
        if (got <= 0) break;
        done += static_cast<uint32_t>(got);
    }
    return done;
}

void HostPositionableStream::Write(const void* data, uint32_t size) {
    // Refused whole, before anything reaches the stream.
    if (size > kLargest) throw swf::StreamError("a write beyond the host stream's 32-bit positions");
    hostCall([&] {
        stream_.Write(data, static_cast<KIVInt32>(size));
        return 0;
    });
}

int64_t HostPositionableStream::Mark() {
    return hostCall([&] { return stream_.Mark(); });
}

void HostPositionableStream::Seek(int64_t position, swf::SeekOrigin origin) {
    if (position > kLargest || position < -kLargest) throw swf::StreamError("a position beyond 32 bits");
    hostCall([&] {
        stream_.Seek(static_cast<KIVInt32>(position), static_cast<KIVInt32>(origin));
        return 0;
    });
}

// Seeking to the end and taking the mark gives the size. The earlier position is not restored: the
// stream is left at its end.
std::vector<uint8_t> HostPositionableStream::AllBytes() {
    Seek(0, swf::SeekOrigin::End);
    const int64_t size = Mark();
    Seek(0, swf::SeekOrigin::Begin);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (Read(bytes.data(), static_cast<uint32_t>(size)) != bytes.size())
        throw swf::StreamError("the host stream gave fewer bytes than it holds");
    return bytes;
}

}  // namespace vantry
