/*
 * Lets a host shared buffer serve as a reference-counted block of the movie writer. The bytes are
 * not copied: the block holds the buffer and lends out its pointer.
 */
#include "vantryport/HostCountedBlock.h"

#include "kivhandles/KIVSharedBufferRef.h"

#include <atomic>

namespace vantry {
namespace {

class HostCountedBlock final : public swf::CountedBlock {
public:
    explicit HostCountedBlock(KIVSharedBuff buffer) : buffer_(buffer) {}

    void AddRef() override { count_.fetch_add(1, std::memory_order_relaxed); }
    void Release() override {
        // fetch_sub returns the count before the decrement, so 1 marks the last reference.
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    const uint8_t* Data() const override { return static_cast<const uint8_t*>(buffer_.data()); }
    uint32_t Size() const override { return buffer_.size(); }

private:
    ~HostCountedBlock() = default;

    KIV_T_MT::KIVSharedBufferRef buffer_;
    // Starts at 1 for the creator's reference, which Adopt takes over.
    std::atomic<int> count_{1};
};

}  // namespace

swf::CountedBlockRef NewHostCountedBlock(KIVSharedBuff buffer) {
    if (buffer == nullptr) return {};
    return swf::CountedBlockRef::Adopt(new HostCountedBlock(buffer));
}

}  // namespace vantry
