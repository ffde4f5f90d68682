/*
 * Reports the run's stored start and end as signed 32-bit values, and no paragraph style.
 */
#include "tsmodule/TS65CharacterRun.h"

#include "marvosa/ValueUtil.h"

Value* TS65CharacterRun::GetEndIndex() { return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fEnd)); }
Value* TS65CharacterRun::GetParagraphStyleID() { return nullptr; }
Value* TS65CharacterRun::GetStartIndex() { return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fStart)); }
