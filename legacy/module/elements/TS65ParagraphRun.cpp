/*
 * Exposes a paragraph run's stored start and end as 32-bit integers and its style as an identifier
 * tagged with the paragraph style kind.
 */
#include "tsmodule/TS65ParagraphRun.h"

#include "marvosa/ValueUtil.h"

Value* TS65ParagraphRun::GetEndIndex() { return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fEnd)); }

Value* TS65ParagraphRun::GetParagraphStyleID() {
    return ValueUtil::CreateValueMVID(fStyle, MVGParagraphStyle::kElementType);
}

Value* TS65ParagraphRun::GetStartIndex() {
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fStart));
}
