#pragma once

#include "swf/OStreamBuffer.h"
#include "swf/TagActionRecord.h"

namespace swf {

// A Push action whose values are appended while consecutive values are pushed.
class TagActionPushData : public TagActionRecord {
public:
    TagActionPushData() : TagActionRecord(ActionCode::Push) {}
    TagActionPushData(const TagActionPushData& other) = default;
    TagActionPushData& operator=(const TagActionPushData&) = delete;

    // Appends one encoded value; all of it or, when memory runs out, nothing.
    void AppendBytes(const uint8_t* bytes, uint32_t count) { buffer_.WriteBytes(bytes, count); }
    uint32_t ByteCount() const { return static_cast<uint32_t>(buffer_.Bytes().size()); }

    void Write(SwfBitWriter& writer) override;
    std::unique_ptr<TagActionRecord> Clone() const override;

private:
    OStreamBuffer buffer_;
};

}  // namespace swf
