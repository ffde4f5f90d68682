/*
 * Reports a text's parent story as an identifier, and its vertical and threaded flags as a
 * direction value and a boolean.
 */
#include "tsmodule/TS65Text.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/TS65ParentStory.h"

Value* TS65Text::GetStory() {
    return ValueUtil::CreateValueMVID(fParentStory, TS65ParentStory::kElementType);
}

Value* TS65Text::GetTextDirection() { return ValueUtil::CreateValueTextDirectionEnum(fVertical ? 1 : 0); }

Value* TS65Text::GetThreaded() { return ValueUtil::CreateValueBool16(fThreaded ? 1 : 0); }
