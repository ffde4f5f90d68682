/*
 * Translates one run's character record, together with the separate fields passed to the
 * constructor, into framework values. Most getters test record() first and return null without
 * one, while drop cap state and the separate fields can replace or bypass what the record says.
 * GetFont does more than return a value: once it has read the font record and mapped the font, it
 * sets fBold and fItalic, which GetBold and GetItalics merely report, so it has to be called
 * before them. Installed styles come from a replaceable lookup whose last answer is shared by all
 * objects.
 */
#include "tsmodule/TS65CharacterAttributes.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/CharacterRecord.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/RecordAddress.h"
#include "tsmodule/RecordText.h"
#include "tsmodule/SupportUse.h"
#include "tsmodule/TS65Color.h"
#include "tsmodule/TS65Font.h"
#include "tsmodule/TS65Support.h"

#include <cstring>

using namespace character_record;
using record_fields::s16;
using record_fields::u16;
using record_fields::u8;

namespace {

// The publication record's words naming the font and colour tables.
constexpr uint32_t kFontTable = 8;
constexpr uint32_t kColorTable = 16;
// A font record whose name the font list registered by name.
constexpr uint32_t kFontNameFlags = 86;
constexpr uint8_t kFontByName = 0x40;

constexpr int32_t kPoints = 7;
constexpr int32_t kRecordUnits = 10;
constexpr uint8_t kNoTrack = 127;
constexpr uint8_t kNoLineBreak = 0x08;
constexpr uint8_t kTsumeOn = 0x01;

using tsmodule::SupportUse;

uint16_t machineFontStyles(const char* fontName, uint32_t& styles) {
    SupportUse support;
    return support->FindFontStyles(fontName, styles);
}

tsmodule::FontStylesLookup gFontStylesLookup = machineFontStyles;

// One font at a time: runs of one font follow each other.
struct LastFontStyles {
    // Tells an empty cache from one that holds font index 0.
    bool held = false;
    uint32_t rix = 0;
    uint32_t styles = 0;
} gLastFontStyles;

// The cache is keyed by rix alone and the name is not compared. ForgetFontStyles must therefore
// run whenever the same index can come to mean another font.
uint32_t fontStyles(uint32_t rix, const char* fontName) {
    if (!gLastFontStyles.held || gLastFontStyles.rix != rix) {
        uint32_t styles = 0;
        // A lookup that returns 0 counts as no styles, whatever it wrote. That zero is cached too,
        // and fitToInstalledStyles then leaves the record's own bold and italic alone.
        if (gFontStylesLookup(fontName, styles) == 0) styles = 0;
        gLastFontStyles = {true, rix, styles};
    }
    return gLastFontStyles.styles;
}

// Installed faces decide what the framework can show: a font that has only
// some of the styles gets the one it has.
void fitToInstalledStyles(uint32_t styles, int16_t& bold, int16_t& italic) {
    switch (styles) {
    case InstalledFontStyles::kRegular:
        bold = italic = 0;
        break;
    case InstalledFontStyles::kBold:
        bold = 1;
        italic = 0;
        break;
    // Bold may stay as asked because both faces exist, but italic cannot: a bold italic request
    // ends as bold.
    case InstalledFontStyles::kRegular | InstalledFontStyles::kBold:
        italic = 0;
        break;
    case InstalledFontStyles::kItalic:
        bold = 0;
        italic = 1;
        break;
    case InstalledFontStyles::kRegular | InstalledFontStyles::kItalic:
        bold = 0;
        break;
    // Other combinations, such as bold with italic, and an empty set change nothing.
    default:
        break;
    }
}

Value* percentOf(int32_t value, int32_t base) { return ValueUtil::CreateValuePercent(value, base); }

}  // namespace

namespace tsmodule {
void SetFontStylesLookup(FontStylesLookup lookup) {
    // Null brings back the machine lookup. The cached answer came from the previous lookup, so it
    // is dropped as well.
    gFontStylesLookup = lookup != nullptr ? lookup : machineFontStyles;
    ForgetFontStyles();
}
void ForgetFontStyles() { gLastFontStyles = {}; }
}  // namespace tsmodule

TS65CharacterAttributes::TS65CharacterAttributes(tsmodule::OwnedBytes primary, tsmodule::OwnedBytes secondary,
                                                 const CharacterAttributeFields& fields)
    : Element(kElementType),
      fPrimary(std::move(primary)),
      fSecondary(std::move(secondary)),
      fFields(fields) {}

// There is no null test here; callers check record() before they ask for a word.
uint16_t TS65CharacterAttributes::word(uint32_t offset) const { return u16(record(), offset); }

Value* TS65CharacterAttributes::flag(uint16_t mask) const {
    if (record() == nullptr) return nullptr;
    return ValueUtil::CreateValueBool16((word(kFlags) & mask) != 0 ? 1 : 0);
}

Value* TS65CharacterAttributes::thousandths(uint32_t offset) const {
    if (record() == nullptr) return nullptr;
    // The word counts thousandths, so 700 is passed on as 700 out of 1000.
    return percentOf(word(offset), 1000);
}

// A drop cap counts as auto leading even when there is no record.
bool TS65CharacterAttributes::usesAutoLeading() const {
    return isDropCap() || (record() != nullptr && word(kLeading) == kAutoLeading);
}

Value* TS65CharacterAttributes::GetBaselineShift() {
    if (record() == nullptr) return nullptr;
    // Read as signed, since a shift can go either way from the baseline.
    return ValueUtil::CreateValueLength(kRecordUnits, int32_t{s16(record(), kBaselineShift)});
}

Value* TS65CharacterAttributes::GetBold() { return ValueUtil::CreateValueBool16(fBold != 0 ? 1 : 0); }
Value* TS65CharacterAttributes::GetItalics() { return ValueUtil::CreateValueBool16(fItalic != 0 ? 1 : 0); }

Value* TS65CharacterAttributes::GetBreakLineEnd() {
    if (record() == nullptr) return nullptr;
    return ValueUtil::CreateValueBool16((u8(record(), kBreakFlags) & kNoLineBreak) != 0 ? 1 : 0);
}

Value* TS65CharacterAttributes::GetCharacterCase() {
    if (record() == nullptr) return nullptr;
    const uint16_t flags = word(kFlags);
    // Upper case wins if both bits are set.
    return ValueUtil::CreateValueCharacterCaseEnum((flags & kUpperCase) != 0   ? 2
                                                   : (flags & kLowerCase) != 0 ? 1
                                                                               : 0);
}

Value* TS65CharacterAttributes::GetCharacterPosition() {
    if (record() == nullptr) return nullptr;
    const uint16_t flags = word(kFlags);
    int32_t position = 0;
    // A drop cap reports position 0 whatever its flags say; otherwise raised is tested before
    // lowered.
    if (!isDropCap()) position = (flags & kRaised) != 0 ? 1 : (flags & kLowered) != 0 ? 3 : 0;
    return ValueUtil::CreateValueCharacterPositionEnum(position);
}

Value* TS65CharacterAttributes::GetColor() {
    if (record() == nullptr) return nullptr;
    SupportUse support;
    TID_RIX key;
    // The character record stores only the colour's index. The table's tid comes from the
    // publication record, and the two together form the mapping key.
    key.tid = support->GetPublicationWord(kColorTable);
    key.rix = word(kColor);
    MVID_MVType color;
    support->FindMappingByRIX(key, color);
    return ValueUtil::CreateValueMVID(color.id, TS65Color::kElementType);
}

Value* TS65CharacterAttributes::GetDirection() {
    if (fPrimary) return nullptr;
    return ValueUtil::CreateValueDirectionEnum(1);
}

Value* TS65CharacterAttributes::GetDropCapNumberOfCharacters() {
    if (!isDropCap()) return nullptr;
    // Both ends are inclusive: a start and end of 4 make one character.
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fFields.end - fFields.start + 1));
}

Value* TS65CharacterAttributes::GetDropCapNumberOfLines() {
    if (!isDropCap()) return nullptr;
    // The stored count is one less than the reported one, so 2 gives 3 lines.
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fFields.dropCapLines + 1));
}

Value* TS65CharacterAttributes::GetEncoding() { return nullptr; }

Value* TS65CharacterAttributes::GetFont() {
    // Early exits for a missing record or a failed read hand out this empty font reference instead
    // of null.
    MVID_MVType font(MVID_MVType::kNoIdentifier, TS65Font::kElementType);
    if (record() == nullptr) return ValueUtil::CreateValueMVID(font.id, font.mvType);
    SupportUse support;
    RecordAddress address;
    address.tid = support->GetPublicationWord(kFontTable);
    address.rix = word(kFont);
    void* read = nullptr;
    FSINTF* file = support->GetFSInterfaceToTS65File();
    if (file == nullptr || file->GetRecord(address, read) != 0 || read == nullptr)
        return ValueUtil::CreateValueMVID(font.id, font.mvType);
    uint8_t fontRecord[TS65Font::kRecordSize];
    // Working on a copy keeps the steps below independent of the buffer that GetRecord pointed to.
    std::memcpy(fontRecord, read, sizeof fontRecord);
    const CMVString name = tsmodule::RecordText(fontRecord, TS65Font::kNameSize);
    TID_RIX key;
    key.tid = address.tid;
    key.rix = address.rix;
    // Only fonts flagged as registered by name are looked up by name. A non-zero answer ends the
    // method here, before the index mapping and the style step.
    if ((fontRecord[kFontNameFlags] & kFontByName) != 0 && support->FindFontName(&name, font, key) != 0)
        return ValueUtil::CreateValueMVID(font.id, font.mvType);
    // Filled again because key was handed to FindFontName and may no longer hold the font's
    // address.
    key.tid = address.tid;
    key.rix = address.rix;
    MVID_MVType mapped;
    if (support->FindMappingByRIX(key, mapped) != 0) font = mapped;
    fBold = (word(kFlags) & kBold) != 0 ? 1 : 0;
    fItalic = (word(kFlags) & kItalic) != 0 ? 1 : 0;
    // The extra zero byte ends the name even when it fills the whole field.
    char fontName[TS65Font::kNameSize + 1] = {};
    std::memcpy(fontName, fontRecord, TS65Font::kNameSize);
    // The record's flags are the request; they must be set first, because fitting only overrides
    // what the installed faces cannot show.
    fitToInstalledStyles(fontStyles(address.rix, fontName), fBold, fItalic);
    return ValueUtil::CreateValueMVID(font.id, font.mvType);
}

Value* TS65CharacterAttributes::GetFontSize() {
    if (record() == nullptr) return nullptr;
    // Sizes are stored in tenths of a point: 125 gives 12.5.
    double points = word(kTypeSize) / 10.0;
    if (isDropCap()) {
        SupportUse support;
        const uint16_t* ownSize = support->GetSizePreferenceFlag();
        // A drop cap takes the size of the text that follows it unless the preference flag is set;
        // a missing flag counts as not set.
        if (ownSize == nullptr || *ownSize == 0) points = fFields.followingSize;
    }
    return ValueUtil::CreateValueLength(kPoints, points);
}

Value* TS65CharacterAttributes::GetHorizontalScale() {
    if (record() == nullptr) return nullptr;
    const uint16_t scale = word(kHorizontalScale);
    // 0xFFFF is a marker rather than a scale, and is reported as the full 1000 out of 1000.
    return percentOf(scale == 0xFFFF ? 1000 : scale, 1000);
}

Value* TS65CharacterAttributes::GetIsUnicode() { return ValueUtil::CreateValueBool16(0); }

Value* TS65CharacterAttributes::GetKenten() {
    if (fFields.kenten == 0) return nullptr;
    return ValueUtil::CreateValueInteger16(static_cast<int16_t>(fFields.kenten));
}

Value* TS65CharacterAttributes::GetKerning() { return thousandths(kKerning); }

Value* TS65CharacterAttributes::GetLeading() {
    // The length -1 marks auto leading. This test comes before the record check because a drop cap
    // needs no record to qualify.
    if (usesAutoLeading()) return ValueUtil::CreateValueLength(kPoints, int32_t{-1});
    if (record() == nullptr) return nullptr;
    return ValueUtil::CreateValueLength(kPoints, word(kLeading) / 10.0);
}

Value* TS65CharacterAttributes::GetMojiKumi() {
    if (record() == nullptr) return nullptr;
    return ValueUtil::CreateValueBool16(word(kMojiKumi) != 0 ? 1 : 0);
}

Value* TS65CharacterAttributes::GetOutline() { return flag(kOutline); }
Value* TS65CharacterAttributes::GetShadow() { return flag(kShadow); }
Value* TS65CharacterAttributes::GetSmallCapsHorizontalScaling() { return thousandths(kSmallCapsSize); }
Value* TS65CharacterAttributes::GetStrikeThru() { return flag(kStrikeThru); }
Value* TS65CharacterAttributes::GetStrokeId() { return nullptr; }
Value* TS65CharacterAttributes::GetSubscriptHorizontalScaling() { return thousandths(kScriptSize); }
Value* TS65CharacterAttributes::GetSubscriptPosition() { return thousandths(kSubscriptPosition); }
Value* TS65CharacterAttributes::GetSuperscriptHorizontalScaling() { return thousandths(kScriptSize); }
Value* TS65CharacterAttributes::GetSuperscriptPosition() { return thousandths(kSuperscriptPosition); }

Value* TS65CharacterAttributes::GetTCYUpDown() {
    if (fFields.tcyOffset == 0) return nullptr;
    // Integer division drops the tenths, so 27 gives 2, and 5 gives a length of 0 rather than
    // null.
    return ValueUtil::CreateValueLength(kPoints, int32_t{fFields.tcyOffset / 10});
}

Value* TS65CharacterAttributes::GetTint() {
    if (record() == nullptr) return nullptr;
    return percentOf(word(kTint), 100);
}

Value* TS65CharacterAttributes::GetTrack() {
    if (record() == nullptr) return nullptr;
    int32_t track = 1;
    // The stored codes are not in the enum's order: 127 gives 0, 1 gives 2, 2 gives 4, and the
    // rest, 0 included, give 1.
    switch (u8(record(), kTrack)) {
    case kNoTrack:
        track = 0;
        break;
    case 1:
        track = 2;
        break;
    case 2:
        track = 4;
        break;
    default:
        break;
    }
    return ValueUtil::CreateValueTrackEnum(track);
}

Value* TS65CharacterAttributes::GetTsume() {
    if (record() == nullptr) return nullptr;
    if ((u8(record(), kTsumeFlags) & kTsumeOn) == 0) return percentOf(0, 100);
    // The amount is a signed byte added to 100: a stored 0xEC is -20 and gives 80. With the switch
    // off the result is 0, not 100.
    return percentOf(100 + static_cast<int8_t>(u8(record(), kTsumeAmount)), 100);
}

Value* TS65CharacterAttributes::GetUnderline() { return flag(kUnderline); }

Value* TS65CharacterAttributes::GetUseAutoLeading() {
    return ValueUtil::CreateValueBool16(usesAutoLeading() ? 1 : 0);
}

Value* TS65CharacterAttributes::GetWritingScript() {
    SupportUse support;
    return ValueUtil::CreateValueInteger32(support->GetJapaneseFlag() != 0 ? 1 : 0);
}
