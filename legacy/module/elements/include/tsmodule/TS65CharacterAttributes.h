#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/RecordCopy.h"

#include <windows.h>

#include <cstdint>

// What a character attributes element knows besides its records.
struct CharacterAttributeFields {
    // The emphasis mark of a kenten run; 0 none.
    uint16_t kenten = 0;
    int16_t dropCap = 0;
    // The lines a drop cap drops through, less one.
    uint32_t dropCapLines = 0;
    // The type size of the run after a drop cap, in points.
    double followingSize = 0;
    uint32_t start = 0;
    uint32_t end = 0;
    // The raise of TCY characters in tenths of a point; 0 none.
    int32_t tcyOffset = 0;
};

// The look of a run of characters, answered from its character record, or
// from its style's record for a run that has none of its own.
class TS65CharacterAttributes : public MVGCharacterAttributes, public Element {
public:
    // Takes both records (module memory); either may be null.
    TS65CharacterAttributes(tsmodule::OwnedBytes primary, tsmodule::OwnedBytes secondary,
                            const CharacterAttributeFields& fields);

    Value* GetBaselineShift() override;
    Value* GetBold() override;
    Value* GetBreakLineEnd() override;
    Value* GetCharacterCase() override;
    Value* GetCharacterPosition() override;
    Value* GetColor() override;
    Value* GetDirection() override;
    Value* GetDropCapNumberOfCharacters() override;
    Value* GetDropCapNumberOfLines() override;
    Value* GetEncoding() override;
    Value* GetFont() override;
    Value* GetFontSize() override;
    Value* GetHorizontalScale() override;
    Value* GetIsUnicode() override;
    Value* GetItalics() override;
    Value* GetKenten() override;
    Value* GetKerning() override;
    Value* GetLeading() override;
    Value* GetMojiKumi() override;
    Value* GetOutline() override;
    Value* GetShadow() override;
    Value* GetSmallCapsHorizontalScaling() override;
    Value* GetStrikeThru() override;
    Value* GetStrokeId() override;
    Value* GetSubscriptHorizontalScaling() override;
    Value* GetSubscriptPosition() override;
    Value* GetSuperscriptHorizontalScaling() override;
    Value* GetSuperscriptPosition() override;
    Value* GetTCYUpDown() override;
    Value* GetTint() override;
    Value* GetTrack() override;
    Value* GetTsume() override;
    Value* GetUnderline() override;
    Value* GetUseAutoLeading() override;
    Value* GetWritingScript() override;

private:
    // The record the getters read: the run's own, else its style's.
    const uint8_t* record() const { return fPrimary ? fPrimary.get() : fSecondary.get(); }
    uint16_t word(uint32_t offset) const;
    Value* flag(uint16_t mask) const;
    Value* thousandths(uint32_t offset) const;
    bool isDropCap() const { return fFields.dropCap != 0; }
    bool usesAutoLeading() const;

    tsmodule::OwnedBytes fPrimary;
    tsmodule::OwnedBytes fSecondary;
    CharacterAttributeFields fFields;
    int16_t fBold = 0;
    int16_t fItalic = 0;
};

namespace tsmodule {
// The styles of the installed faces of a font: the bits of InstalledFontStyles.
using FontStylesLookup = uint16_t (*)(const char* fontName, uint32_t& styles);
// Tests answer the installed styles themselves; null puts back the machine's.
void SetFontStylesLookup(FontStylesLookup lookup);
// The last font's styles are kept for the next run of that font; a new
// document starts without them, for its fonts are not the last one's.
void ForgetFontStyles();
}  // namespace tsmodule
