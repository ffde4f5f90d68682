/*
 * Collects a movie in a scratch stream and copies it to the real output at the end, either
 * unchanged or deflated behind its header. Single bytes gather in a fixed buffer, which is handed
 * over before a block write or a seek so that the bytes keep their order. AttachStream must come
 * before any writing, and Finish after it.
 */
#include "swf/OSWFByteStream.h"

#include "swf/ZlibCodecs.h"

#include <utility>
#include <vector>

namespace swf {
namespace {

constexpr uint32_t kHeaderBytes = 8;  // signature, version and length stay uncompressed

// Reads exactly `size` bytes or raises.
void readFully(PositionableStream& stream, uint8_t* buffer, uint32_t size) {
    // A stream may return fewer bytes than asked, so reading goes on until the count is met.
    while (size > 0) {
        const uint32_t read = stream.Read(buffer, size);
        if (read == 0) throw StreamError("the movie's scratch stream ended early");
        buffer += read;
        size -= read;
    }
}

}  // namespace

OSWFByteStream::OSWFByteStream(StreamMaker storeMaker) : storeMaker_(std::move(storeMaker)) {}

void OSWFByteStream::AttachStream(std::shared_ptr<PositionableStream> output) {
    if (!output) throw StreamError("invalid container");
    store_ = storeMaker_();
    if (!store_) throw StreamError("invalid container");
    // Drops bytes still buffered for an earlier movie, and its failure with them.
    buffered_ = 0;
    storeFailed_ = false;
    output_ = std::move(output);
}

PositionableStream& OSWFByteStream::store() {
    if (!store_) throw StreamError("no output stream is attached");
    return *store_;
}

template <typename Write>
void OSWFByteStream::storeWrite(Write&& write) {
    try {
        write(store());
    } catch (...) {
        // Remembered even if a caller swallows the exception, so that Finish cannot pass off a
        // scratch stream with missing bytes as a whole movie.
        storeFailed_ = true;
        throw;
    }
}

void OSWFByteStream::handOverBuffer() {
    if (buffered_ == 0) return;
    storeWrite([&](PositionableStream& stream) { stream.Write(buffer_.data(), buffered_); });
    buffered_ = 0;
}

// Buffered bytes count as written: 4000 in the store and 10 in the buffer give 4010.
int32_t OSWFByteStream::Position() { return static_cast<int32_t>(store().Mark() + buffered_); }

void OSWFByteStream::WriteByteAt(uint8_t byte, int32_t position) {
    // The buffered bytes belong at the old position, so they must go out before the seek.
    handOverBuffer();
    storeWrite([&](PositionableStream& stream) { stream.Seek(position, SeekOrigin::Begin); });
    // Later writes carry on right after this byte, not at the end of the movie.
    WriteByte(byte);
}

void OSWFByteStream::WriteByte(uint8_t byte) {
    if (buffered_ == kBufferSize) handOverBuffer();
    buffer_[buffered_++] = byte;
}

void OSWFByteStream::WriteBytes(const uint8_t* data, uint32_t count) {
    handOverBuffer();
    storeWrite([&](PositionableStream& stream) { stream.Write(data, count); });
}

bool OSWFByteStream::Finish(bool compress) {
    try {
        handOverBuffer();
        // Tested after the hand-over, as an earlier failure stays on record even when this last
        // write succeeds.
        if (storeFailed_ || !output_) return false;
        // The end of the scratch stream, not its position: an earlier WriteByteAt may have
        // left the position inside the movie.
        store().Seek(0, SeekOrigin::End);
        const int64_t length = store().Mark();
        store().Seek(0, SeekOrigin::Begin);
        return compress ? copyDeflated(length) : copyPlain(length);
    } catch (...) {
        return false;
    }
}

bool OSWFByteStream::copyPlain(int64_t length) {
    std::array<uint8_t, kBufferSize> chunk;
    for (;;) {
        const uint32_t read = store_->Read(chunk.data(), kBufferSize);
        if (read > 0) output_->Write(chunk.data(), read);
        // A short read is taken as the end. The output's position must equal the length, so the
        // output has to start at position 0.
        if (read < kBufferSize) return output_->Mark() == length;
    }
}

bool OSWFByteStream::copyDeflated(int64_t length) {
    if (length < kHeaderBytes || length > UINT32_MAX) return false;
    std::array<uint8_t, kHeaderBytes> header;
    readFully(*store_, header.data(), kHeaderBytes);
    // 'C' marks a SWF file with a zlib body. The length field is copied as it is and still states
    // the uncompressed size.
    header[0] = 'C';
    output_->Write(header.data(), kHeaderBytes);

    const auto bodyLength = static_cast<uint32_t>(length - kHeaderBytes);
    std::vector<uint8_t> body(bodyLength);
    readFully(*store_, body.data(), bodyLength);
    const uint32_t compressed = DeflateToStream(body.data(), *output_, bodyLength, 1, true, kHeaderBytes);
    // Zero means deflating failed. Otherwise 500 compressed bytes must leave the output at 508.
    return compressed > 0 && output_->Mark() == int64_t{compressed} + kHeaderBytes;
}

}  // namespace swf
