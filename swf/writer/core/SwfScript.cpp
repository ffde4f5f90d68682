/*
 * Builds a script as a list of action records in the order of the calls. Add calls append a
 * record, except that constants gather in one pool, while Push calls share a Push record for as
 * long as it is the last action.
 */
#include "swf/SwfScript.h"

#include "swf/OutOfMemory.h"
#include "swf/TagActionConstantPool.h"
#include "swf/TagActionPushData.h"

#include <array>
#include <cstring>
#include <utility>

namespace swf {

// The record lives on the heap, so the returned reference stays valid when the list grows.
template <typename Record, typename... Args>
Record& SwfScript::appendNew(Args&&... args) {
    return ReportingOutOfMemory(this, [&]() -> Record& {
        auto record = std::make_unique<Record>(std::forward<Args>(args)...);
        auto& added = *record;
        actions_.push_back(std::move(record));
        return added;
    });
}

void SwfScript::AddStop() { appendNew<TagActionStop>(); }
void SwfScript::AddPop() { appendNew<TagActionRecord>(ActionCode::Pop); }
void SwfScript::AddNewObject() { appendNew<TagActionNewObject>(); }
void SwfScript::AddDefineLocal() { appendNew<TagActionRecord>(ActionCode::DefineLocal); }
void SwfScript::AddGetVariable() { appendNew<TagActionRecord>(ActionCode::GetVariable); }
void SwfScript::AddCallMethod() { appendNew<TagActionRecord>(ActionCode::CallMethod); }

void SwfScript::AddConstant(std::string_view text) {
    // The pool takes its place in the list at the first constant; later ones join it there,
    // whatever has been appended since.
    if (!constantPool_) constantPool_ = &appendNew<TagActionConstantPool>();
    constantPool_->Add(text);
}

TagActionPushData& SwfScript::pushTarget() {
    if (!actions_.empty()) {
        if (auto* push = dynamic_cast<TagActionPushData*>(actions_.back().get())) return *push;
    }
    return appendNew<TagActionPushData>();
}

void SwfScript::pushValue(PushType type, uint64_t value, uint32_t valueBytes) {
    // One type byte and at most eight value bytes, lowest first, so valueBytes must not exceed 8.
    std::array<uint8_t, 9> bytes{static_cast<uint8_t>(type)};
    for (uint32_t i = 0; i < valueBytes; ++i) bytes[1 + i] = static_cast<uint8_t>(value >> (8 * i));
    ReportingOutOfMemory(this, [&] { pushTarget().AppendBytes(bytes.data(), 1 + valueBytes); });
}

void SwfScript::PushNull() { pushValue(PushType::Null, 0, 0); }

// A double goes out as two little-endian 32-bit words, the high word first: the order players
// read Push doubles in.
void SwfScript::PushDouble(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // 1.0 is 0x3FF0000000000000; with its halves swapped it goes out as 00 00 F0 3F 00 00 00 00.
    pushValue(PushType::Double, (bits >> 32) | (bits << 32), 8);
}

void SwfScript::PushInteger(int32_t value) { pushValue(PushType::Integer, static_cast<uint32_t>(value), 4); }

void SwfScript::PushConstant(uint32_t index) {
    if (index < 256) {
        pushValue(PushType::Constant8, index, 1);
        return;
    }
    pushValue(PushType::Constant16, index & 0xFFFF, 2);
}

}  // namespace swf
