/*
 * Copies a paragraph style's name, flags and references out of a style table record, then resolves
 * the references on demand. Both references are record numbers in the same table, so they are
 * paired with fTID and looked up in the support's mapping.
 */
#include "tsmodule/TS65ParagraphStyle.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/RecordText.h"
#include "tsmodule/SupportUse.h"

#include <cstring>

using namespace style_record;

namespace {
constexpr uint32_t kNone = 0xFFFFFFFF;
}  // namespace

// Everything needed is copied here, so the getters never go back to the record. It must have
// kNameSize readable bytes from kName on.
TS65ParagraphStyle::TS65ParagraphStyle(uint16_t tid, const uint8_t* record)
    : Element(kElementType),
      fTID(tid),
      fBasedOn(record_fields::u32(record, kBasedOn)),
      fNext(record_fields::u32(record, kNext)),
      fNoOwnNext((record[kFlags] & kNoOwnNext) != 0 ? 1 : 0) {
    std::memcpy(fName, record + kName, kNameSize);
}

Value* TS65ParagraphStyle::styleOf(uint32_t rid) const {
    MVID_MVType identifier;
    try {
        TID_RID key;
        key.tid = fTID;
        key.rid = rid;
        tsmodule::SupportUse()->FindMappingByRID(key, identifier);
    } catch (const Exception&) {
        // A reference to no record of the table names no style.
        identifier.id = kNone;
    }
    // A failed lookup still yields a value, one carrying 0xFFFFFFFF, whereas GetBasedOn returns
    // null for a reference that was never set.
    return ValueUtil::CreateValueMVID(identifier.id, kElementType);
}

Value* TS65ParagraphStyle::GetBasedOn() { return fBasedOn != kNone ? styleOf(fBasedOn) : nullptr; }

Value* TS65ParagraphStyle::GetName() {
    return ValueUtil::CreateValueString(
        tsmodule::RecordText(reinterpret_cast<const uint8_t*>(fName), kNameSize));
}

Value* TS65ParagraphStyle::GetNextStyle() {
    if (fNext != kNone) return styleOf(fNext);
    // With no next style recorded, the flag decides between no value and the style following
    // itself.
    if (fNoOwnNext) return nullptr;
    return ValueUtil::CreateValueMVID(GetID(), kElementType);
}
