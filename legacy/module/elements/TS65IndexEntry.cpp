/*
 * Answers the fields of index entries and of references from values already held in the objects.
 * What a reference's value is depends on two fields: the cross-reference flag is looked at first,
 * then the type. Only a reference that runs to a paragraph style needs the support, to turn a
 * record number into an identifier.
 */
#include "tsmodule/TS65IndexEntry.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/SupportUse.h"
#include "tsmodule/TS65IndexTopic.h"

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kParagraphStyleTable = 14;
constexpr uint32_t kStyleType = MVGParagraphStyle::kElementType;

// Any non-zero value is brought down to 1.
Value* option(uint16_t bit) { return ValueUtil::CreateValueBool16(bit != 0 ? 1 : 0); }

}  // namespace

Value* TS65IndexEntry::GetIndexTopicID() {
    return ValueUtil::CreateValueMVID(fTopic, TS65IndexTopic::kElementType);
}
Value* TS65IndexEntry::GetPosition() { return ValueUtil::CreateValueInteger32(fPosition); }

Value* TS65IndexReference::GetOptionBit0() { return option(f.options[0]); }
Value* TS65IndexReference::GetOptionBit1() { return option(f.options[1]); }
Value* TS65IndexReference::GetOptionBit2() { return option(f.options[2]); }
Value* TS65IndexReference::GetReferenceType() {
    return ValueUtil::CreateValueIndexReferenceTypeEnum(static_cast<int32_t>(f.type));
}
Value* TS65IndexReference::GetIsCrossReference() { return option(f.crossReference); }

// The order matters: a cross reference answers its topic's identifier whatever its type says.
// Otherwise the type picks a style identifier or a paragraph count, and the remaining types have
// no value and give null.
Value* TS65IndexReference::GetReferenceValue() {
    if (f.crossReference) return ValueUtil::CreateValueMVID(f.value, TS65IndexTopic::kElementType);
    if (f.type == kStyleRange) return styleValue();
    if (f.type == kParagraphCount) return ValueUtil::CreateValueInteger32(static_cast<int32_t>(f.count));
    return nullptr;
}

// Follows the same precedence as GetReferenceValue, so a cross reference gives null even when its
// type is kParagraphCount.
Value* TS65IndexReference::GetCount() {
    if (f.crossReference || f.type != kParagraphCount) return nullptr;
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(f.count));
}

// The paragraph style the reference runs to; a style the map does not know
// stands for the table's first one.
Value* TS65IndexReference::styleValue() const {
    // No style was named: the marker itself goes out as the identifier, and neither the lookup nor
    // the fallback runs.
    if (f.styleRID == kNone) return ValueUtil::CreateValueMVID(kNone, kStyleType);
    tsmodule::SupportUse support;
    const uint16_t table = support->GetPublicationWord(kParagraphStyleTable);
    MVID_MVType identifier;
    try {
        TID_RID key;
        key.tid = table;
        key.rid = f.styleRID;
        // A failed lookup is reported by an exception; the empty handler below lets control go on
        // to the fallback.
        support->FindMappingByRID(key, identifier);
        return ValueUtil::CreateValueMVID(identifier.id, kStyleType);
    } catch (const Exception&) {
    }
    try {
        // Position 0 in the same table is the fallback. If that is not mapped either, the answer
        // is null.
        support->FindMappingByRIX({table, 0}, identifier);
        return ValueUtil::CreateValueMVID(identifier.id, kStyleType);
    } catch (const Exception&) {
        return nullptr;
    }
}
