/*
 * Answers a fill's colour reference and its tint in hundredths, so 40 means 40/100.
 */
#include "kttables/KTFill.h"

#include "marvosa/ValueUtil.h"

namespace {

constexpr uint32_t kColorType = 27;

}  // namespace

Value* KTFill::GetColorRef() { return ValueUtil::CreateValueMVID(fColor, kColorType); }

Value* KTFill::GetTint() { return ValueUtil::CreateValuePercent(fTint, 100); }
