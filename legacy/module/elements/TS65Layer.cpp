/*
 * Answers a layer's name, flags and state from a record block that the object owns, together with
 * the master and active words given at construction. Some answers are constants that do not depend
 * on the layer.
 */
#include "tsmodule/TS65Layer.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/RecordText.h"

using namespace record_fields;

namespace {

constexpr uint32_t kFlags = 32;
constexpr uint32_t kColourCode = 34;
constexpr uint16_t kAnsweredColourCode = 27;

}  // namespace

// Takes over the record, which the destructor gives back with freeBlock; the caller must not free
// it and must hand in a block that freeBlock accepts.
TS65Layer::TS65Layer(uint8_t* record, uint16_t master, uint16_t active)
    : Element(kElementType), fRecord(record), fMaster(master), fActive(active) {}

TS65Layer::~TS65Layer() { tsmodule::freeBlock(fRecord); }

// Answers 1 for a single colour code, 27, and 0 for all others.
Value* TS65Layer::GetLayerValue1() {
    return ValueUtil::CreateValueBool16(u16(fRecord, kColourCode) == kAnsweredColourCode ? 1 : 0);
}

// Bit 1 of the flag word; bit 0 is answered by GetLayerFlag0.
Value* TS65Layer::GetLayerFlag1() { return ValueUtil::CreateValueBool16((u16(fRecord, kFlags) >> 1) & 1u); }

Value* TS65Layer::GetLayerValue3() { return nullptr; }

// The framework keeps master and regular layers in one list, so the master
// ones need names of their own.
Value* TS65Layer::GetName() {
    // The name lies at the start of the record and is read within kNameSize bytes.
    const CMVString stored = tsmodule::RecordText(fRecord, kNameSize);
    if (!fMaster) return ValueUtil::CreateValueString(stored);
    // A master layer stored as "Text" is answered as "Master Text", apart from a regular layer
    // called "Text".
    CMVString name("Master ", tsmodule::kRecordTextScript);
    name.Append(stored);
    return ValueUtil::CreateValueString(name);
}

Value* TS65Layer::GetLayerValue5() { return ValueUtil::CreateValueBool16(1); }

Value* TS65Layer::GetLayerFlag0() { return ValueUtil::CreateValueBool16(u16(fRecord, kFlags) & 1u); }

Value* TS65Layer::GetLayerValue7() { return ValueUtil::CreateValueBool16(0); }

Value* TS65Layer::GetIsActive() { return ValueUtil::CreateValueBool16(fActive); }
