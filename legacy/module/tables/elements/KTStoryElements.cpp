/*
 * Answers the first and last byte of paragraph and character runs as unsigned values, so ends
 * above 0x7FFFFFFF stay positive.
 */
#include "kttables/KTStoryElements.h"

#include "marvosa/ValueUtil.h"

Value* KTParagraphRun::GetEndIndex() { return ValueUtil::CreateValueUInteger32(fEnd); }

Value* KTParagraphRun::GetStartIndex() { return ValueUtil::CreateValueUInteger32(fStart); }

Value* KTCharacterRun::GetEndIndex() { return ValueUtil::CreateValueUInteger32(fEnd); }

Value* KTCharacterRun::GetStartIndex() { return ValueUtil::CreateValueUInteger32(fStart); }
