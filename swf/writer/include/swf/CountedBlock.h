#pragma once

#include <cstdint>
#include <utility>

namespace swf {

// A block of bytes the writer reads but does not own, kept alive by a reference count.
class CountedBlock {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual const uint8_t* Data() const = 0;
    virtual uint32_t Size() const = 0;

protected:
    ~CountedBlock() = default;
};

// One counted reference to a block: copying adds a reference, dropping releases it.
class CountedBlockRef {
public:
    CountedBlockRef() = default;
    // Takes a reference of its own to `block`.
    explicit CountedBlockRef(CountedBlock* block) : block_(block) {
        if (block_) block_->AddRef();
    }
    // Takes over a reference the caller holds.
    static CountedBlockRef Adopt(CountedBlock* block) {
        CountedBlockRef ref;
        ref.block_ = block;
        return ref;
    }
    CountedBlockRef(const CountedBlockRef& other) : CountedBlockRef(other.block_) {}
    CountedBlockRef(CountedBlockRef&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    CountedBlockRef& operator=(CountedBlockRef other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~CountedBlockRef() {
        if (block_) block_->Release();
    }

    CountedBlock* get() const { return block_; }
    const uint8_t* Data() const { return block_ ? block_->Data() : nullptr; }
    uint32_t Size() const { return block_ ? block_->Size() : 0; }

private:
    CountedBlock* block_ = nullptr;
};

// A counted block on the heap holding a copy of the bytes it was made from.
CountedBlockRef NewHeapCountedBlock(const uint8_t* data, uint32_t size);

}  // namespace swf
