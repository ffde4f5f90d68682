#pragma once

#include <cstdint>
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

}  // namespace zelcore::filesupport
