/*
 * Reads colour components from a value block that each object owns and frees. CMYK holds four
 * 16-bit words in the order cyan, magenta, yellow, black; RGB holds three bytes in the order red,
 * green, blue. The HiFi getters return null.
 */
#include "tsmodule/TS65ColorValues.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ModuleMemory.h"

using record_fields::u16;

namespace {

constexpr int32_t kSixteenBitBase = 65535;
constexpr int32_t kEightBitBase = 255;

Value* Component16(const uint8_t* values, uint32_t at) {
    // Offsets count bytes, so neighbouring components are 2 apart; a full component is 65535.
    return ValueUtil::CreateValuePercent(static_cast<int32_t>(u16(values, at)), kSixteenBitBase);
}

Value* Component8(const uint8_t* values, uint32_t at) {
    // Here 255 is full, so 51 is one fifth.
    return ValueUtil::CreateValuePercent(static_cast<int32_t>(values[at]), kEightBitBase);
}

}  // namespace

TS65CMYK::~TS65CMYK() { tsmodule::freeBlock(fValues); }
Value* TS65CMYK::GetBlack() { return Component16(fValues, 6); }
Value* TS65CMYK::GetCyan() { return Component16(fValues, 0); }
Value* TS65CMYK::GetMagenta() { return Component16(fValues, 2); }
Value* TS65CMYK::GetYellow() { return Component16(fValues, 4); }

TS65RGB::~TS65RGB() { tsmodule::freeBlock(fValues); }
Value* TS65RGB::GetBlue() { return Component8(fValues, 2); }
Value* TS65RGB::GetGreen() { return Component8(fValues, 1); }
Value* TS65RGB::GetRed() { return Component8(fValues, 0); }

TS65HiFi::~TS65HiFi() { tsmodule::freeBlock(fValues); }
Value* TS65HiFi::GetHiFiValue1() { return nullptr; }
Value* TS65HiFi::GetHiFiValue2() { return nullptr; }
