#pragma once

#include "canvas_core/files/FilePath.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zelcore::filesupport {

// Holds the listeners told when a stream goes: each is called, in the order added,
// with (0, the stream, its datum).
class ByteStream_base {
public:
    using DestructionListener = void (*)(int, ByteStream_base*, void*);

    ByteStream_base() = default;
    ByteStream_base(const ByteStream_base&) = delete;
    ByteStream_base& operator=(const ByteStream_base&) = delete;
    virtual ~ByteStream_base();

    void AddDestructionListener(DestructionListener listener, void* datum);

private:
    std::vector<std::pair<DestructionListener, void*>> listeners_;
};

class IByteStream : public ByteStream_base {
public:
    virtual unsigned char ReadByte() = 0;
    // One ReadByte per byte unless a stream knows better.
    virtual void Read(void* buffer, std::uint32_t count);
    virtual void Seek(std::uint64_t position) = 0;
    virtual std::uint64_t Tell() = 0;
    virtual std::uint64_t Size() { return 0; }
};

// A file opened for reading, shared with other readers. Opening a missing file
// throws file_not_found_exception, other failures io_error; a read that cannot
// deliver every byte asked for throws eof_error.
class IPlatformByteStream : public IByteStream {
public:
    explicit IPlatformByteStream(const FilePath& path);
    ~IPlatformByteStream() override;

    unsigned char ReadByte() override;
    void Read(void* buffer, std::uint32_t count) override;
    void Seek(std::uint64_t position) override;
    std::uint64_t Tell() override;
    std::uint64_t Size() override;

private:
    std::unique_ptr<FilePath> path_;
    void* handle_;
};

// The size of an open file; throws io_error when the system cannot tell.
std::uint64_t get_file_size(void* fileHandle);

}  // namespace zelcore::filesupport
