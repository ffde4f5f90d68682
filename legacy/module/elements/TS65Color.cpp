/*
 * Exposes one legacy colour record as framework values. Most getters pick bits from the flags word
 * or the ink byte, or read text and amounts at fixed offsets. They read fRecord without a null
 * test, so the object needs a record for its whole life. Only GetBaseColor looks outside the
 * record, through the support object's mapping.
 */
#include "tsmodule/TS65Color.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ColorRecord.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/RecordText.h"
#include "tsmodule/TS65Support.h"

using namespace record_fields;
using namespace color_record;

namespace {

constexpr int32_t kTintBase = 65535;
constexpr uint32_t kTypeShift = 8;
constexpr uint32_t kInkModelShift = 3;
// The framework's colour types for the legacy codes 0 to 2; code 3 has none.
constexpr int32_t kColorTypes[] = {1, 2, 2};

}  // namespace

// Takes over the record, which the destructor frees; tid names the table the colour came from and
// is needed to find a tint's base.
TS65Color::TS65Color(uint8_t* record, uint16_t tid, uint16_t first)
    : Element(kElementType), fRecord(record), fTID(tid), fFirst(first) {}

TS65Color::~TS65Color() { tsmodule::freeBlock(fRecord); }

Value* TS65Color::flag(uint32_t bit) const {
    return ValueUtil::CreateValueBool16(static_cast<uint16_t>((u16(fRecord, kFlags) >> bit) & 1u));
}

Value* TS65Color::inkBit(uint32_t bit) const {
    return ValueUtil::CreateValueBool16(static_cast<uint16_t>((fRecord[kInk] >> bit) & 1u));
}

bool TS65Color::isTint() const { return (u16(fRecord, kFlags) & kTint) != 0; }

// The list registers every colour before its tints, so the base is found
// whatever its place in the table.
Value* TS65Color::GetBaseColor() {
    if (!isTint()) return nullptr;
    TID_RIX key;
    key.tid = fTID;
    // The record holds only an index, because a tint and its base lie in the same table.
    key.rix = u16(fRecord, kBaseColor);
    MVID_MVType base;
    TS65Support* support = AcquireTS65Support();
    // The support object is released by hand, so both the normal path and an exception must
    // release it exactly once.
    try {
        support->FindMappingByRIX(key, base);
    } catch (...) {
        ReleaseTS65Support();
        throw;
    }
    ReleaseTS65Support();
    return ValueUtil::CreateValueMVID(base.id, kElementType);
}

Value* TS65Color::GetCMSSourceProfile() { return nullptr; }
Value* TS65Color::GetColorScreenAngle() {
    return ValueUtil::CreateValueString(tsmodule::RecordText(fRecord + kScreenAngle, kTextSize));
}
Value* TS65Color::GetColorFlag3() { return flag(3); }
Value* TS65Color::GetColorFlag14() { return flag(14); }
Value* TS65Color::GetIsFirstColor() { return ValueUtil::CreateValueBool16(fFirst); }
Value* TS65Color::GetColorFlag15() { return flag(15); }
Value* TS65Color::GetIsPaper() { return flag(4); }
Value* TS65Color::GetIsPOCE() { return inkBit(1); }
Value* TS65Color::GetIsRedirected() { return flag(5); }
Value* TS65Color::GetIsSpecialtyInk() { return inkBit(0); }
Value* TS65Color::GetLPIRuling() {
    return ValueUtil::CreateValueString(tsmodule::RecordText(fRecord + kScreenRuling, kTextSize));
}

Value* TS65Color::GetColorModel() {
    // Bits 3 to 5 of the ink byte hold the model: 0x08 shifts down to 1 and gives 1, while other
    // models give 0.
    return ValueUtil::CreateValueColorModelEnum(((fRecord[kInk] >> kInkModelShift) & 7u) == 1 ? 1 : 0);
}

Value* TS65Color::GetName() { return ValueUtil::CreateValueString(tsmodule::RecordText(fRecord, kNameSize)); }

Value* TS65Color::GetNeutralInkDensity() {
    // Bit 2 says whether a density is present; without it the stored word is ignored. A word of
    // 1250 gives 1.25.
    if ((fRecord[kInk] & 4u) == 0) return nullptr;
    return ValueUtil::CreateValuePercent(u16(fRecord, kNeutralDensity) / 1000.0);
}

Value* TS65Color::GetColorFlag7() { return flag(7); }
Value* TS65Color::GetRedirectedTo() { return nullptr; }

Value* TS65Color::GetTint() {
    if (!isTint()) return nullptr;
    // The full tint is 65535, so 32768 is about half.
    return ValueUtil::CreateValuePercent(static_cast<int32_t>(u16(fRecord, kTintAmount)), kTintBase);
}

Value* TS65Color::GetColorType() {
    // The type sits in bits 8 and 9: flags of 0x0200 give code 2, and 0x0300 gives code 3, which
    // ends as null.
    const uint32_t code = (u16(fRecord, kFlags) >> kTypeShift) & 3u;
    if (code >= sizeof kColorTypes / sizeof kColorTypes[0]) return nullptr;
    return ValueUtil::CreateValueColorTypeEnum(kColorTypes[code]);
}
