/*
 * Gathers strings through Add and writes them as one action: code, 16-bit body length, 16-bit
 * string count, then each string with a closing zero byte.
 */
#include "swf/TagActionConstantPool.h"

#include "ActionLength.h"
#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

namespace swf {

void TagActionConstantPool::Add(std::string_view text) {
    ReportingOutOfMemory(this, [&] { strings_.emplace_back(text); });
}

void TagActionConstantPool::Write(SwfBitWriter& writer) {
    // The count field takes 2 bytes and each string its size plus the zero byte: "ab" and "c" give
    // 2 + 3 + 2 = 7.
    uint64_t body = 2;
    for (const auto& text : strings_) body += text.size() + 1;
    const uint16_t length =
        ActionLength(body, "A constant pool is longer than the 65535 bytes an action can hold.", this);
    writer.WriteByte(static_cast<uint8_t>(code()));
    writer.WriteU16(length);
    // Each string takes at least one byte, so a body of at most 65535 bytes keeps this count in
    // range.
    writer.WriteU16(static_cast<uint16_t>(strings_.size()));
    for (const auto& text : strings_) {
        for (char c : text) writer.WriteByte(static_cast<uint8_t>(c));
        writer.WriteByte(0);
    }
}

std::unique_ptr<TagActionRecord> TagActionConstantPool::Clone() const {
    return ReportingOutOfMemory(this, [&] { return std::make_unique<TagActionConstantPool>(*this); });
}

}  // namespace swf
