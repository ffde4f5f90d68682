/*
 * Answers view settings by decoding fRecord afresh at each call. The on/off settings come from a
 * flag word, one option byte and one value word, while the active layer comes from the module's
 * support object instead.
 */
#include "tsmodule/TS65ViewSettings.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/TS65Support.h"

using namespace record_fields;

namespace {

// Byte offsets into fRecord, which must hold at least 1432 bytes because the word at 1430 is two
// bytes long.
constexpr uint32_t kFlags = 0;
constexpr uint32_t kViewOption = 917;
constexpr uint32_t kViewValue = 1430;

}  // namespace

// Shifting before masking leaves exactly 0 or 1: a word of 0x0080 gives 1 for bit 7 and 0 for bit
// 8.
Value* TS65ViewSettings::flag(uint32_t bit) const {
    return ValueUtil::CreateValueBool16(static_cast<uint16_t>((u16(fRecord, kFlags) >> bit) & 1u));
}

// Only the lowest bit counts, so 3 is true but 2 is false.
Value* TS65ViewSettings::GetViewSetting1() { return ValueUtil::CreateValueBool16(u8(fRecord, kViewOption) & 1u); }

// Set by the layer list when it meets the document's current layer.
Value* TS65ViewSettings::GetActiveLayer() {
    // The identifier is copied out before the release, so the support is not touched afterwards.
    TS65Support* support = AcquireTS65Support();
    const uint32_t layer = support->GetSpecialIdentifier(TS65Support::kActiveLayer);
    ReleaseTS65Support();
    return ValueUtil::CreateValueMVID(layer, EL::Layer);
}

Value* TS65ViewSettings::GetViewSetting3() { return flag(7); }
// Null, not a false Boolean.
Value* TS65ViewSettings::GetViewSetting4() { return nullptr; }
Value* TS65ViewSettings::GetViewSetting5() { return nullptr; }
// The word as it stands: any non-zero value is true.
Value* TS65ViewSettings::GetViewSetting6() { return ValueUtil::CreateValueBool16(u16(fRecord, kViewValue)); }
Value* TS65ViewSettings::GetViewSetting7() { return nullptr; }
Value* TS65ViewSettings::GetViewSetting8() { return flag(8); }
Value* TS65ViewSettings::GetViewSetting9() { return nullptr; }
Value* TS65ViewSettings::GetViewSetting10() { return flag(3); }
Value* TS65ViewSettings::GetViewSetting11() { return flag(12); }
Value* TS65ViewSettings::GetViewSetting12() { return nullptr; }
Value* TS65ViewSettings::GetViewSetting13() { return flag(5); }
Value* TS65ViewSettings::GetViewSetting14() { return nullptr; }
Value* TS65ViewSettings::GetViewSetting15() { return flag(6); }
Value* TS65ViewSettings::GetViewSetting16() { return nullptr; }
Value* TS65ViewSettings::GetViewSetting17() { return flag(4); }
