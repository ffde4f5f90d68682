/*
 * Presents a composite font definition as the framework's flat series of values. The definition
 * holds only a few fonts and two percentages, so the same fields are handed out repeatedly under
 * different getters. The kana values depend on hasKana, and the character ranges leave as two
 * parallel lists.
 */
#include "tsmodule/TS65CompositeFont.h"

#include "marvosa/MVString.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/RecordText.h"

// The length is passed along with the data, so the text need not end in a zero byte.
Value* TS65CompositeFont::text(const tsmodule::ModuleString& value) const {
    return ValueUtil::CreateValueString(
        CMVString(value.data(), static_cast<uint32_t>(value.size()), tsmodule::kRecordTextScript));
}

Value* TS65CompositeFont::firstPercent() const { return ValueUtil::CreateValuePercent(fDefinition.firstPercent, 100); }
Value* TS65CompositeFont::secondPercent() const {
    return ValueUtil::CreateValuePercent(fDefinition.secondPercent, 100);
}

Value* TS65CompositeFont::GetName() { return text(fDefinition.name); }
// From here to value 26 the getters run in groups of five: a font, the first percentage, two nulls
// and the second percentage. The groups use the first font, the kana font, the second font twice,
// and the first font again.
Value* TS65CompositeFont::GetCompositeFontValue2() { return text(fDefinition.firstFont); }
Value* TS65CompositeFont::GetCompositeFontValue3() { return firstPercent(); }
Value* TS65CompositeFont::GetCompositeFontValue4() { return nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue5() { return nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue6() { return secondPercent(); }
// Without a kana font this group returns null throughout, so the shared percentages do not appear
// for a font that is absent.
Value* TS65CompositeFont::GetKanaFont() { return hasKana() ? text(fDefinition.kanaFont) : nullptr; }
Value* TS65CompositeFont::GetKanaFontPercent1() { return hasKana() ? firstPercent() : nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue9() { return nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue10() { return nullptr; }
Value* TS65CompositeFont::GetKanaFontPercent2() { return hasKana() ? secondPercent() : nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue12() { return text(fDefinition.secondFont); }
Value* TS65CompositeFont::GetCompositeFontValue13() { return firstPercent(); }
Value* TS65CompositeFont::GetCompositeFontValue14() { return nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue15() { return nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue16() { return secondPercent(); }
Value* TS65CompositeFont::GetCompositeFontValue17() { return text(fDefinition.secondFont); }
Value* TS65CompositeFont::GetCompositeFontValue18() { return firstPercent(); }
Value* TS65CompositeFont::GetCompositeFontValue19() { return nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue20() { return nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue21() { return secondPercent(); }
Value* TS65CompositeFont::GetCompositeFontValue22() { return text(fDefinition.firstFont); }
Value* TS65CompositeFont::GetCompositeFontValue23() { return firstPercent(); }
Value* TS65CompositeFont::GetCompositeFontValue24() { return nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue25() { return nullptr; }
Value* TS65CompositeFont::GetCompositeFontValue26() { return secondPercent(); }

Value* TS65CompositeFont::GetRangeFonts() {
    // No ranges gives null rather than an empty list, and GetRanges does the same, so the two
    // agree.
    if (fDefinition.ranges.empty()) return nullptr;
    ValueStringList* fonts = ValueUtil::CreateValueStringList();
    // This loop and the one in GetRanges add one entry per range in the same order. Entry n here
    // is the font for range n there; skipping or sorting in just one of them would break the
    // pairing.
    for (const auto& range : fDefinition.ranges)
        fonts->Add(CMVString(range.font.data(), static_cast<uint32_t>(range.font.size()), tsmodule::kRecordTextScript));
    return fonts;
}

Value* TS65CompositeFont::GetRanges() {
    if (fDefinition.ranges.empty()) return nullptr;
    ValueRangeList* ranges = ValueUtil::CreateValueRangeList();
    for (const auto& range : fDefinition.ranges) ranges->Add(range.first, range.last);
    return ranges;
}
