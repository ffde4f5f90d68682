/*
 * Decodes a small block of layout options: byte 0 holds the switches as single bits, and a 16-bit
 * word at byte 2 holds a length. Without a block every getter returns null.
 */
#include "tsmodule/TS65AdjustLayoutPreferences.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ModuleMemory.h"

namespace {

constexpr uint32_t kLength = 2;
constexpr int32_t kTwips = 10;

}  // namespace

// The object takes over the block and frees it in its destructor, so the block must suit freeBlock
// and have no other owner.
TS65AdjustLayoutPreferences::TS65AdjustLayoutPreferences(uint8_t* bytes)
    : Element(kElementType), fBytes(bytes) {}

TS65AdjustLayoutPreferences::~TS65AdjustLayoutPreferences() { tsmodule::freeBlock(fBytes); }

Value* TS65AdjustLayoutPreferences::option(uint32_t bit) const {
    if (fBytes == nullptr) return nullptr;
    return ValueUtil::CreateValueBool16(static_cast<uint16_t>((fBytes[0] >> bit) & 1u));
}

Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption1() { return option(6); }
Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption2() { return option(5); }
// Options 3 and 4 share bit 0, as 6 and 7 share bit 2 and 9 and 10 share bit 3.
Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption3() { return option(0); }
Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption4() { return option(0); }
Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption5() { return option(1); }
Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption6() { return option(2); }
Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption7() { return option(2); }
Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption8() { return option(4); }
Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption9() { return option(3); }
Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption10() { return option(3); }

Value* TS65AdjustLayoutPreferences::GetAdjustLayoutOption11() {
    if (fBytes == nullptr) return nullptr;
    // The word is unsigned: 0xFFFF gives 65535, not -1.
    return ValueUtil::CreateValueLength(kTwips, static_cast<int32_t>(record_fields::u16(fBytes, kLength)));
}
