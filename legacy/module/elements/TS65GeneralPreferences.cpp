/*
 * Answers preference queries out of one raw record, fRecord, by reading bytes or 16-bit words at
 * fixed offsets and wrapping each in a Value of the fitting kind. The getters keep no state
 * between calls and can be called in any order. They do not test fRecord, so it must be non-null
 * and reach at least through the byte at 2452, the highest offset read here. Several getters
 * answer null without looking at the record.
 */
#include "tsmodule/TS65GeneralPreferences.h"

#include "RecordFields.h"
#include "marvosa/MVString.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ConversionUtilities.h"

#include <cstring>

using namespace record_fields;

namespace {

// Start of four signed words in the order left, top, right, bottom, at +0, +2, +4 and +6. The box
// at kMarginBox has the same layout, and the margin getters depend on the two matching.
constexpr uint32_t kLeftPage = 56;
constexpr uint32_t kPreferenceFlags = 916;
constexpr uint32_t kDisplayValue = 920;
constexpr uint32_t kDisplayPercent = 922;
constexpr uint32_t kPreference3 = 926;
constexpr uint32_t kDisplayOption = 928;
constexpr uint32_t kPreference37 = 954;
constexpr uint32_t kPreference49 = 956;
constexpr uint32_t kSmallCapsScaling = 978;
// Subscript and superscript share this scaling word, while each has a position word of its own.
constexpr uint32_t kScriptScaling = 980;
constexpr uint32_t kSubscriptPosition = 982;
constexpr uint32_t kSuperscriptPosition = 984;
constexpr uint32_t kText = 1268;
constexpr uint32_t kTextSize = 32;
constexpr uint32_t kMoreFlags = 1420;
constexpr uint32_t kPreference23 = 1424;
constexpr uint32_t kPreference26 = 1426;
constexpr uint32_t kPreference53 = 2222;
constexpr uint32_t kPreference72 = 2242;
constexpr uint32_t kPreference28 = 2244;
constexpr uint32_t kMarginBox = 2258;
constexpr uint32_t kHorizontalCode = 2350;
constexpr uint32_t kVerticalCode = 2356;
constexpr uint32_t kPreference73 = 2358;
constexpr uint32_t kSideByte = 2452;

// The first three are unit codes for the first argument of CreateValueLength, not factors to
// multiply by.
constexpr int32_t kTwips = 10;
constexpr int32_t kPoints = 7;
constexpr int32_t kAsStored = 8;
constexpr int32_t kTextScript = 32;
constexpr int32_t kThousandths = 1000;

// Turns a stored layout code into the unit code that a length is built with. The word goes through
// a local because MapLayoutCode takes its argument by address.
uint32_t unitOf(const uint8_t* record, uint32_t offset) {
    const uint16_t code = u16(record, offset);
    return MapLayoutCode(&code);
}

}  // namespace

// Shifts the wanted bit of a 16-bit word down to bit 0 and masks off the rest, so bit counts from
// 0 at the low end. With 0x0012 at 916, bits 1 and 4 answer 1 and bit 2 answers 0.
Value* TS65GeneralPreferences::flagOf(uint32_t offset, uint32_t bit) const {
    return ValueUtil::CreateValueBool16(static_cast<uint16_t>((u16(fRecord, offset) >> bit) & 1u));
}

// The text field is 32 bytes and need not be terminated when it is full: strnlen stops at the
// first zero byte or at the field's end. A zero first byte gives an empty string.
Value* TS65GeneralPreferences::textValue() const {
    const char* text = reinterpret_cast<const char*>(fRecord + kText);
    const CMVString string(text, static_cast<uint32_t>(strnlen(text, kTextSize)), kTextScript);
    return ValueUtil::CreateValueString(string);
}

Value* TS65GeneralPreferences::GetPreference3() { return ValueUtil::CreateValueInteger32(u16(fRecord, kPreference3)); }
Value* TS65GeneralPreferences::GetPreference6() { return nullptr; }

// Page edge minus margin-box edge, so a box lying inside the page gives a positive margin: edges
// of 15840 and 15120 give 720.
Value* TS65GeneralPreferences::GetBottomMargin() {
    return ValueUtil::CreateValueLength(kTwips, s16(fRecord, kLeftPage + 6) - s16(fRecord, kMarginBox + 6));
}

// The byte at 916 is the low byte of its word, so its bits keep their numbers.
Value* TS65GeneralPreferences::GetPreference14() { return flagOf(kPreferenceFlags, 4); }
Value* TS65GeneralPreferences::GetPreference15() { return flagOf(kPreferenceFlags, 1); }
// Bit 0 of the byte at 1421 is bit 8 of the word at 1420.
Value* TS65GeneralPreferences::GetPreference16() { return flagOf(kMoreFlags, 8); }
Value* TS65GeneralPreferences::GetPreference17() { return flagOf(kMoreFlags, 13); }
Value* TS65GeneralPreferences::GetPreference18() { return flagOf(kMoreFlags, 13); }

// Tests the same word as GetPreference24, so the two agree: 1 goes with the plain number at 920, 0
// with a percentage.
Value* TS65GeneralPreferences::GetGraphicsDisplayDefinition() {
    return ValueUtil::CreateValueDisplayDefinitionEnum(u16(fRecord, kDisplayPercent) == 0 ? 1 : 0);
}

// The stored codes are not the enum's numbers: 1 becomes 0, 2 stays 2, and everything else, 0
// included, becomes 1.
Value* TS65GeneralPreferences::GetGraphicsDisplayOption() {
    switch (u8(fRecord, kDisplayOption)) {
    case 1: return ValueUtil::CreateValueDisplayOptionEnum(0);
    case 2: return ValueUtil::CreateValueDisplayOptionEnum(2);
    default: return ValueUtil::CreateValueDisplayOptionEnum(1);
    }
}

Value* TS65GeneralPreferences::GetPreference23() { return ValueUtil::CreateValueInteger32(u16(fRecord, kPreference23)); }

// A non-zero percent word wins and is handed over as a fraction, 75 becoming 0.75. Zero means no
// percentage is set, and the integer at 920 is answered instead, so callers must expect either
// kind of Value.
Value* TS65GeneralPreferences::GetPreference24() {
    const uint16_t percent = u16(fRecord, kDisplayPercent);
    if (percent != 0) return ValueUtil::CreateValuePercent(percent / 100.0);
    return ValueUtil::CreateValueInteger32(u16(fRecord, kDisplayValue));
}

// The word is passed on unscaled, under a different unit code from the other lengths.
Value* TS65GeneralPreferences::GetPreference26() {
    return ValueUtil::CreateValueLength(kAsStored, static_cast<int32_t>(u16(fRecord, kPreference26)));
}

// The answer lies in the length's unit, not its amount: the mapped code is passed as the unit and
// the amount is always 0.
Value* TS65GeneralPreferences::GetHorizontalUnits() {
    return ValueUtil::CreateValueLength(static_cast<int32_t>(unitOf(fRecord, kHorizontalCode)), 0);
}

Value* TS65GeneralPreferences::GetPreference28() {
    return ValueUtil::CreateValueLength(kTwips, static_cast<int32_t>(u16(fRecord, kPreference28)));
}

Value* TS65GeneralPreferences::GetPreference29() { return textValue(); }

// Left and top subtract the page edge from the box edge, the reverse of right and bottom, so that
// an inset is positive on all four sides.
Value* TS65GeneralPreferences::GetLeftMargin() {
    return ValueUtil::CreateValueLength(kTwips, s16(fRecord, kMarginBox) - s16(fRecord, kLeftPage));
}

Value* TS65GeneralPreferences::GetPreference34() { return nullptr; }

Value* TS65GeneralPreferences::GetPreference37() {
    // The word is taken as signed: a stored 0xFFFF comes out as -1.
    return ValueUtil::CreateValueInteger16(static_cast<int16_t>(u16(fRecord, kPreference37)));
}

Value* TS65GeneralPreferences::GetRightMargin() {
    return ValueUtil::CreateValueLength(kTwips, s16(fRecord, kLeftPage + 4) - s16(fRecord, kMarginBox + 4));
}

Value* TS65GeneralPreferences::GetPreference42() { return nullptr; }
Value* TS65GeneralPreferences::GetPreference43() { return flagOf(kMoreFlags, 5); }
Value* TS65GeneralPreferences::GetPreference44() { return flagOf(kMoreFlags, 4); }

// The scaling and position words count thousandths, so 700 stands for 70 percent; the scale has to
// be passed along with the raw number.
Value* TS65GeneralPreferences::GetSmallCapsHorizontalScaling() {
    return ValueUtil::CreateValuePercent(u16(fRecord, kSmallCapsScaling), kThousandths);
}

Value* TS65GeneralPreferences::GetPreference47() { return flagOf(kMoreFlags, 10); }
Value* TS65GeneralPreferences::GetPreference48() { return nullptr; }

Value* TS65GeneralPreferences::GetPreference49() {
    // Read as signed, unlike the lengths at 2242 and 2244, so a negative distance keeps its sign.
    return ValueUtil::CreateValueLength(kTwips, static_cast<int32_t>(s16(fRecord, kPreference49)));
}

Value* TS65GeneralPreferences::GetPreference51() { return flagOf(kPreferenceFlags, 2); }
Value* TS65GeneralPreferences::GetPreference52() { return nullptr; }

// Stored in tenths of a point.
Value* TS65GeneralPreferences::GetPreference53() {
    // The division is done in floating point to keep the tenths: 125 is 12.5 points, which makes
    // 250 twips.
    return ValueUtil::CreateValueLength(kTwips, u16(fRecord, kPreference53) / 10.0 * 20.0);
}

Value* TS65GeneralPreferences::GetSubscriptHorizontalScaling() {
    return ValueUtil::CreateValuePercent(u16(fRecord, kScriptScaling), kThousandths);
}

Value* TS65GeneralPreferences::GetSubscriptPosition() {
    return ValueUtil::CreateValuePercent(u16(fRecord, kSubscriptPosition), kThousandths);
}

Value* TS65GeneralPreferences::GetSuperscriptHorizontalScaling() {
    return ValueUtil::CreateValuePercent(u16(fRecord, kScriptScaling), kThousandths);
}

Value* TS65GeneralPreferences::GetSuperscriptPosition() {
    return ValueUtil::CreateValuePercent(u16(fRecord, kSuperscriptPosition), kThousandths);
}

// Only bit 0 of the byte chooses the direction; its other bits are masked off.
Value* TS65GeneralPreferences::GetTextDirection() {
    return ValueUtil::CreateValueTextDirectionEnum(u8(fRecord, kSideByte) & 1u);
}

// Answers the same text field as GetPreference29.
Value* TS65GeneralPreferences::GetPreference64() { return textValue(); }

Value* TS65GeneralPreferences::GetTopMargin() {
    return ValueUtil::CreateValueLength(kTwips, s16(fRecord, kMarginBox + 2) - s16(fRecord, kLeftPage + 2));
}

Value* TS65GeneralPreferences::GetPreference66() { return nullptr; }
Value* TS65GeneralPreferences::GetPreference67() { return flagOf(kMoreFlags, 12); }
Value* TS65GeneralPreferences::GetPreference68() { return flagOf(kMoreFlags, 11); }
Value* TS65GeneralPreferences::GetPreference69() { return flagOf(kPreferenceFlags, 3); }
Value* TS65GeneralPreferences::GetPreference70() { return flagOf(kPreferenceFlags, 0); }

// As in GetHorizontalUnits, the unit carries the answer and the amount is 0.
Value* TS65GeneralPreferences::GetVerticalUnits() {
    return ValueUtil::CreateValueLength(static_cast<int32_t>(unitOf(fRecord, kVerticalCode)), 0);
}

Value* TS65GeneralPreferences::GetPreference72() {
    return ValueUtil::CreateValueLength(kTwips, static_cast<int32_t>(u16(fRecord, kPreference72)));
}

// Whole points: the remainder of the division is dropped.
Value* TS65GeneralPreferences::GetPreference73() {
    // A stored 250 gives 12, and anything below 20 gives 0.
    return ValueUtil::CreateValueLength(kPoints, static_cast<int32_t>(u16(fRecord, kPreference73) / 20));
}
