#pragma once

#include "swf/CountedBlock.h"
#include "swf/SwfTag.h"

namespace swf {

// An ActionScript 3 bytecode block. The bytes stay in the counted block the tag holds a
// reference to; nothing is copied.
class DoABC2Tag : public SwfScriptTag {
public:
    static constexpr uint32_t kLazyInitialize = 1;

    // Takes its own reference to `block` (releasing the one held before) and keeps the bytes.
    void SetBlock(const CountedBlockRef& block, const uint8_t* data, uint32_t byteCount, bool lazy);
    void Write(SwfBitWriter& writer) override;

    CountedBlockRef buffer;
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    bool lazyInitialize = false;
};

}  // namespace swf
