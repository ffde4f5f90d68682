/*
 * Hands out an inline drawing object's text position, object reference and parent story as
 * framework values.
 */
#include "tsmodule/TS565InlineDrawingObject.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/TS65ParentStory.h"

#pragma push_macro("GetObject")
#undef GetObject

Value* TS565InlineDrawingObject::GetTextPosition() { return ValueUtil::CreateValueUInteger32(fTextPosition); }

// The Windows macro of this name is undefined above, so the method keeps its plain name.
Value* TS565InlineDrawingObject::GetObject() {
    return ValueUtil::CreateValueMVID(fObject.id, fObject.mvType);
}

Value* TS565InlineDrawingObject::GetStory() {
    return ValueUtil::CreateValueMVID(fParentStory, TS65ParentStory::kElementType);
}

#pragma pop_macro("GetObject")
