/*
 * Turns each call into one instruction, an opcode byte followed by its operand if it has one, and
 * appends it to the stream at once. Stack and scope depths are not tracked, so the caller must
 * order the calls correctly and supply the method's limits itself.
 */
#include "vividoc_abc/ABCCodeWriter.h"

#include "vividoc_abc/ABCFile.h"
#include "vividoc_abc/Stream.h"

namespace orsk {

namespace {

enum Opcode : std::uint8_t {
    kPopScope = 0x1D,
    kPushScope = 0x30,
    kReturnVoid = 0x47,
    kConstructSuper = 0x49,
    kNewClass = 0x58,
    kFindPropStrict = 0x5D,
    kGetLex = 0x60,
    kGetScopeObject = 0x65,
    kInitProperty = 0x68,
    kGetLocal0 = 0xD0,
};

}  // namespace

void ABCCodeWriter::Op(std::uint8_t opcode) { stream_.WriteU8(opcode); }

// The operand is the name's index in the unit's multiname pool, so emitting a new name also grows
// the pools.
void ABCCodeWriter::OpWithName(std::uint8_t opcode, const ABCMultiname& name) {
    const auto index = unit_.InternMultiname(name);
    Op(opcode);
    stream_.WriteU30(index);
}

void ABCCodeWriter::GetLocal0() { Op(kGetLocal0); }
void ABCCodeWriter::PushScope() { Op(kPushScope); }
void ABCCodeWriter::PopScope() { Op(kPopScope); }
void ABCCodeWriter::ReturnVoid() { Op(kReturnVoid); }

void ABCCodeWriter::ConstructSuper(std::uint32_t argumentCount) {
    Op(kConstructSuper);
    stream_.WriteU30(argumentCount);
}

// This operand is a single raw byte, unlike the variable-length ones elsewhere.
void ABCCodeWriter::GetScopeObject(std::uint8_t scopeIndex) {
    Op(kGetScopeObject);
    stream_.WriteU8(scopeIndex);
}

void ABCCodeWriter::GetLex(const ABCMultiname& name) { OpWithName(kGetLex, name); }
void ABCCodeWriter::FindPropStrict(const ABCMultiname& name) { OpWithName(kFindPropStrict, name); }
void ABCCodeWriter::InitProperty(const ABCMultiname& name) { OpWithName(kInitProperty, name); }

void ABCCodeWriter::NewClass(std::uint32_t classIndex) {
    Op(kNewClass);
    stream_.WriteU30(classIndex);
}

}  // namespace orsk
