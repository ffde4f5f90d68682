#pragma once

#include <cstddef>
#include <cstdint>

namespace vantry_alloc {

// A piece of an arena: one header word of size and state, preceded by the word that belongs to
// the chunk before it (its footer while that one is in use, its size while it is free). Free
// chunks link through the first two words of their memory.
struct Chunk {
    static constexpr size_t kPreviousInUse = 1;
    static constexpr size_t kInUse = 2;
    static constexpr size_t kStateBits = 7;
    // In the first word of a chunk with a region of its own, which has no chunk before it.
    static constexpr size_t kDirect = 1;
    static constexpr size_t kOverhead = 8;
    static constexpr size_t kMinimum = 16;

    size_t previousFoot;
    size_t head;
    Chunk* forward;
    Chunk* back;

    size_t Size() const { return head & ~kStateBits; }
    bool InUse() const { return (head & kInUse) != 0; }
    bool PreviousInUse() const { return (head & kPreviousInUse) != 0; }
    bool IsDirect() const { return (previousFoot & kDirect) != 0; }
    size_t UsableSize() const { return InUse() ? Size() - kOverhead : 0; }

    Chunk* At(ptrdiff_t offset) { return reinterpret_cast<Chunk*>(reinterpret_cast<char*>(this) + offset); }
    Chunk* Next() { return At(static_cast<ptrdiff_t>(Size())); }
    char* Address() { return reinterpret_cast<char*>(this); }
    void* Memory() { return Address() + kOverhead; }
    static Chunk* OfMemory(void* memory) {
        return reinterpret_cast<Chunk*>(static_cast<char*>(memory) - kOverhead);
    }
    static Chunk* At(char* address) { return reinterpret_cast<Chunk*>(address); }
};

// The chunk size that serves a request: the request and one header word, in whole 8 bytes.
constexpr size_t PaddedSize(size_t request) {
    return request < 8 ? Chunk::kMinimum : (request + Chunk::kOverhead + 7) & ~size_t{7};
}

}  // namespace vantry_alloc
