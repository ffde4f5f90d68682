/*
 * Hands out the stored start and end of a run as 32-bit integers.
 */
#include "tsmodule/TS65TCYRun.h"

#include "marvosa/ValueUtil.h"

Value* TS65TCYRun::GetEndIndex() { return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fEnd)); }
Value* TS65TCYRun::GetStartIndex() { return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fStart)); }
