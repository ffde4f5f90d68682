/*
 * Turns stored fill fields into colour, overprint, pattern and tint values. The type code matters
 * twice: it picks the pattern, and for two types it replaces the stored colour with a special one
 * from the support object.
 */
#include "tsmodule/TS65Fill.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/ColorOverprint.h"
#include "tsmodule/SupportUse.h"
#include "tsmodule/TS65Color.h"
#include "tsmodule/TS65Support.h"

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
// Fill types that take the first colour and the paper colour.
constexpr uint8_t kFirstColorFill = 0;
constexpr uint8_t kPaperFill = 1;

int32_t fillPattern(uint8_t type) {
    // Types 1 and 2 give pattern 0, types 3 to 10 move up by three, so 3 gives 6 and 10 gives 13,
    // and the rest give 14.
    if (type == 0 || type > 10) return 14;
    if (type <= 2) return 0;
    return type + 3;
}

}  // namespace

Value* TS65Fill::GetColorRef() {
    uint32_t color = fFields.color;
    if (fFields.type == kFirstColorFill || fFields.type == kPaperFill) {
        tsmodule::SupportUse support;
        color = support->GetSpecialIdentifier(fFields.type == kFirstColorFill ? TS65Support::kFirstColor
                                                                              : TS65Support::kPaperColor);
    }
    // Checked after the replacement, so it covers stored and special colours alike.
    if (color == kNone) return nullptr;
    return ValueUtil::CreateValueMVID(color, TS65Color::kElementType);
}

Value* TS65Fill::GetOverprint() {
    const bool overprints = tsmodule::Overprints(fFields.color, fFields.overprint, tsmodule::kOverprintFills);
    return ValueUtil::CreateValueBool16(overprints ? 1 : 0);
}

Value* TS65Fill::GetPattern() { return ValueUtil::CreateValueFillPatternEnum(fillPattern(fFields.type)); }

Value* TS65Fill::GetTint() { return ValueUtil::CreateValuePercent(fFields.tint, 100); }
