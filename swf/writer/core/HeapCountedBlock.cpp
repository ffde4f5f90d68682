/*
 * Holds a heap copy of a byte range and deletes itself with its last reference.
 */
#include "swf/CountedBlock.h"

#include <atomic>
#include <vector>

namespace swf {
namespace {

class HeapCountedBlock final : public CountedBlock {
public:
    HeapCountedBlock(const uint8_t* data, uint32_t size) : bytes_(data, data + size) {}

    void AddRef() override { count_.fetch_add(1, std::memory_order_relaxed); }
    void Release() override {
        // Acquire-release ordering makes other threads' use of the bytes finish before the delete.
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    const uint8_t* Data() const override { return bytes_.data(); }
    uint32_t Size() const override { return static_cast<uint32_t>(bytes_.size()); }

private:
    // Private, so that outside code cannot destroy a block except through Release.
    ~HeapCountedBlock() = default;
    std::vector<uint8_t> bytes_;
    // Starts at 1 for the creator's reference, which is handed to Adopt.
    std::atomic<int32_t> count_{1};
};

}  // namespace

CountedBlockRef NewHeapCountedBlock(const uint8_t* data, uint32_t size) {
    return CountedBlockRef::Adopt(new HeapCountedBlock(data, size));
}

}  // namespace swf
