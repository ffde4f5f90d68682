/*
 * Hands out the stored start and end of a tab run as 32-bit integers.
 */
#include "tsmodule/TS65TabRun.h"

#include "marvosa/ValueUtil.h"

Value* TS65TabRun::GetEndIndex() { return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fEnd)); }
Value* TS65TabRun::GetStartIndex() { return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fStart)); }
