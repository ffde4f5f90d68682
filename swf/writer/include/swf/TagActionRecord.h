#pragma once

#include "swf/SwfSerializeable.h"

#include <cstdint>
#include <memory>

namespace swf {

// Action codes the scripts use.
enum class ActionCode : uint8_t {
    Stop = 0x07,
    Pop = 0x17,
    GetVariable = 0x1C,
    DefineLocal = 0x3C,
    NewObject = 0x40,
    CallMethod = 0x52,
    ConstantPool = 0x88,
    Push = 0x96,
};

// One action; the plain record is a one-byte action of the code it holds.
class TagActionRecord : public SwfSerializeable {
public:
    explicit TagActionRecord(ActionCode code) : code_(code) {}

    void Write(SwfBitWriter& writer) override;
    // A new, independent copy.
    virtual std::unique_ptr<TagActionRecord> Clone() const;

    ActionCode code() const { return code_; }

private:
    ActionCode code_;
};

class TagActionNewObject : public TagActionRecord {
public:
    TagActionNewObject() : TagActionRecord(ActionCode::NewObject) {}
};

class TagActionStop : public TagActionRecord {
public:
    TagActionStop() : TagActionRecord(ActionCode::Stop) {}
};

}  // namespace swf
