/*
 * Reads paragraph formatting out of a packed record and hands each property out as a typed value
 * object. A getter that consults the record fetches it anew from fRecords and returns null when
 * there is none, so nothing is cached between calls. Lengths, flag bits and line counts go through
 * the shared helpers length, flag and keepLines, while properties with their own scale or code
 * mapping read the record directly. Properties with no field read here return null whether or not
 * a record exists.
 */
#include "tsmodule/TS65ParagraphAttributes.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ParagraphRecord.h"

using namespace paragraph_record;
using record_fields::s16;
using record_fields::u16;
using record_fields::u8;

namespace {

constexpr int32_t kPoints = 7;
constexpr int32_t kRecordUnits = 10;

// The record and the value enumeration number alignments differently: codes 1 and 2 change places,
// 3 and 4 stay, and 0 or anything above 4 becomes 0.
int32_t alignment(uint8_t code) {
    switch (code) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 3;
    case 4:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

// The word is read as signed, so a negative indent or space keeps its sign.
Value* TS65ParagraphAttributes::length(uint32_t offset) const {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueLength(kRecordUnits, int32_t{s16(record, offset)});
}

// The word argument must match the field's width: true reads two bytes, false one. A byte read
// leaves the upper eight bits zero, so a mask above 0xFF would not match there.
Value* TS65ParagraphAttributes::flag(uint32_t offset, uint16_t mask, bool word) const {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    const uint16_t bits = word ? u16(record, offset) : u8(record, offset);
    return ValueUtil::CreateValueBool16((bits & mask) != 0 ? 1 : 0);
}

// The kKeep word packs several two-bit line counts, and shift picks one, giving 0 to 3. For a word
// of 0x0120, shift 4 gives 0x12 & 3 = 2, shift 7 gives 2 & 3 = 2 and shift 1 gives 0x90 & 3 = 0.
Value* TS65ParagraphAttributes::keepLines(uint32_t shift) const {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueInteger16(static_cast<int16_t>((u16(record, kKeep) >> shift) & 3));
}

Value* TS65ParagraphAttributes::GetAlignment() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueAlignmentEnum(alignment(u8(record, kAlignment)));
}

Value* TS65ParagraphAttributes::GetAutoLeading() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValuePercent(s16(record, kAutoLeading), 100);
}

Value* TS65ParagraphAttributes::GetColumnBreakBefore() { return flag(kKeep, kColumnBreakBefore, true); }
Value* TS65ParagraphAttributes::GetDropCapDistanceFromText() { return nullptr; }
Value* TS65ParagraphAttributes::GetDropCapDropOrHangingIndent() { return nullptr; }
Value* TS65ParagraphAttributes::GetDropCapNumberOfCharacters() { return nullptr; }
Value* TS65ParagraphAttributes::GetDropCapNumberOfLines() { return nullptr; }
Value* TS65ParagraphAttributes::GetFirstIndent() { return length(kFirstIndent); }

Value* TS65ParagraphAttributes::GetGridSize() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    // The field counts tenths of a point. Dividing by 10.0 rather than 10 keeps the fraction, so
    // 125 becomes 12.5 points.
    return ValueUtil::CreateValueLength(kPoints, u16(record, kGridSize) / 10.0);
}

Value* TS65ParagraphAttributes::GetHangingPunctuation() { return flag(kCJKFlags, kHangingPunctuation, true); }
Value* TS65ParagraphAttributes::GetIncludeInTableOfContents() {
    return flag(kFlags, kInTableOfContents, false);
}
Value* TS65ParagraphAttributes::GetKeepLinesTogetherEndNumberOfLines() { return keepLines(7); }

Value* TS65ParagraphAttributes::GetKeepLinesTogetherOption() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    const uint16_t keep = u16(record, kKeep);
    // The both-ends bit is tested first and wins over the plain keep-together bit. Without it the
    // masked bit itself becomes the enumeration value, so moving kKeepLinesTogether to another bit
    // would change the result.
    return ValueUtil::CreateValueKeepLinesOptionEnum((keep & kKeepBothEnds) != 0 ? 2
                                                                                 : keep & kKeepLinesTogether);
}

Value* TS65ParagraphAttributes::GetKeepLinesTogetherStartNumberOfLines() { return keepLines(4); }
Value* TS65ParagraphAttributes::GetKeepWithNext() { return nullptr; }
Value* TS65ParagraphAttributes::GetKeepWithNextNumberOfLines() { return keepLines(1); }

Value* TS65ParagraphAttributes::GetKerning() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    // This is the same unsigned word that GetPairKerningAmount reports as a length; here it goes
    // out as a percentage against 1000, not the 100 used for auto leading.
    return ValueUtil::CreateValuePercent(u16(record, kPairKerning), 1000);
}

Value* TS65ParagraphAttributes::GetLeftIndent() { return length(kLeftIndent); }
Value* TS65ParagraphAttributes::GetPageBreakBefore() { return flag(kKeep, kPageBreakBefore, true); }
Value* TS65ParagraphAttributes::GetPairKerning() { return flag(kFlags, kPairKerningOn, false); }

Value* TS65ParagraphAttributes::GetPairKerningAmount() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueLength(kRecordUnits, int32_t{u16(record, kPairKerning)});
}

Value* TS65ParagraphAttributes::GetRightIndent() { return length(kRightIndent); }
// The rule's own flag byte lies inside the paragraph record at this offset, so it is tested with
// the rule record's mask instead of a paragraph one.
Value* TS65ParagraphAttributes::GetRuleAbove() { return flag(kRuleAbove, rule_record::kOn, false); }
Value* TS65ParagraphAttributes::GetRuleBelow() { return flag(kRuleBelow, rule_record::kOn, false); }
Value* TS65ParagraphAttributes::GetSpaceAfter() { return length(kSpaceAfter); }
Value* TS65ParagraphAttributes::GetSpaceBefore() { return length(kSpaceBefore); }
