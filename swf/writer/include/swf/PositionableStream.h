#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace swf {

enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

// A stream the movie writer reads from and writes to, with a read/write position. These four
// operations are all the writer asks of a host stream.
class PositionableStream {
public:
    virtual ~PositionableStream() = default;
    // Reads up to `size` bytes and answers how many were read (fewer only at the end).
    virtual uint32_t Read(void* buffer, uint32_t size) = 0;
    virtual void Write(const void* data, uint32_t size) = 0;
    // The current position.
    virtual int64_t Mark() = 0;
    virtual void Seek(int64_t position, SeekOrigin origin) = 0;
};

// Makes the scratch stream a movie is collected in while it is written.
using StreamMaker = std::function<std::unique_ptr<PositionableStream>()>;

// What a stream raises when the operation it was asked for failed.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace swf
