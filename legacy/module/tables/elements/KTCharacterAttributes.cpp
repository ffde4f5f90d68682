/*
 * Answers a run's character attributes from its stored format and from two ids given for colour
 * and font. Switches come from single style bits, while case, position and lengths are converted
 * by kttables helpers. An absent colour, font or underline answers null.
 */
#include "kttables/KTCharacterAttributes.h"

#include "kttables/KTEnumerations.h"
#include "kttables/KTLengths.h"
#include "marvosa/ValueUtil.h"

namespace {

// Marks an absent colour or font id.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kColorType = 27;
constexpr uint32_t kFontType = 42;
constexpr int32_t kPoints = 7;
constexpr uint8_t kProportionalLeading = 1;
// Style bits count from the lowest: 0x15 sets bits 0, 2 and 4, which is bold, underline and
// shadow.
constexpr uint32_t kBold = 0;
constexpr uint32_t kItalic = 1;
constexpr uint32_t kUnderline = 2;
constexpr uint32_t kOutline = 3;
constexpr uint32_t kShadow = 4;
constexpr int32_t kSingleUnderline = 1;

Value* reference(uint32_t id, uint32_t type) {
    if (id == kNone) return nullptr;
    return ValueUtil::CreateValueMVID(id, type);
}

}  // namespace

Value* KTCharacterAttributes::style(uint32_t bit) const {
    return ValueUtil::CreateValueBool16((fFormat.styleBits() >> bit) & 1);
}

Value* KTCharacterAttributes::GetBold() { return style(kBold); }

Value* KTCharacterAttributes::GetCharacterCase() {
    return ValueUtil::CreateValueCharacterCaseEnum(kttables::characterCase(fFormat.caseAndPosition()));
}

Value* KTCharacterAttributes::GetCharacterPosition() {
    return ValueUtil::CreateValueCharacterPositionEnum(
        kttables::characterPosition(fFormat.caseAndPosition()));
}

Value* KTCharacterAttributes::GetColor() { return reference(fColor, kColorType); }

Value* KTCharacterAttributes::GetFont() { return reference(fFont, kFontType); }

Value* KTCharacterAttributes::GetFontSize() {
    return ValueUtil::CreateValueLength(kPoints, kttables::points(fFormat.size()));
}

Value* KTCharacterAttributes::GetIsUnicode() { return ValueUtil::CreateValueBool16(1); }

Value* KTCharacterAttributes::GetItalics() { return style(kItalic); }

Value* KTCharacterAttributes::GetKerning() { return ValueUtil::CreateValuePercent(fFormat.kerning(), 1000); }

// Proportional leading is the size scaled by value / base in whole units; a
// base of 0 scales nothing.
Value* KTCharacterAttributes::GetLeading() {
    // The product needs 64 bits: 10 points is 655360, and a proportion of 4000 already takes it
    // past the int32 range. Multiplying before dividing keeps the fraction: 655360 * 5 / 4 is
    // 819200, or 12.5 points, where 5 / 4 alone would drop to 1.
    int64_t leading = fFormat.leadingPoints();
    if (fFormat.leadingType() == kProportionalLeading) {
        const int64_t base = fFormat.leadingBase();
        leading = base == 0 ? 0 : int64_t{fFormat.leadingProportion()} * fFormat.size() / base;
    }
    return ValueUtil::CreateValueLength(kPoints, kttables::points(static_cast<int32_t>(leading)));
}

Value* KTCharacterAttributes::GetOutline() { return style(kOutline); }

Value* KTCharacterAttributes::GetShadow() { return style(kShadow); }

Value* KTCharacterAttributes::GetUnderline() {
    // An unset bit means no underline value at all, not an enum of 0.
    if (((fFormat.styleBits() >> kUnderline) & 1) == 0) return nullptr;
    return ValueUtil::CreateValueUnderlineTypeEnum(kSingleUnderline);
}
