/*
 * Describes a parent story, whose one stored property is the identifier of its table-of-contents
 * style; location, path and direction getters return null.
 */
#include "tsmodule/TS65ParentStory.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/TS65Support.h"

namespace {
// The table-of-contents style's element kind.
constexpr uint32_t kTOCStyleType = MVGTOCStyle::kElementType;
}  // namespace

TS65ParentStory::TS65ParentStory(uint32_t tocStyle) : Element(kElementType), fTOCStyle(tocStyle) {}

Value* TS65ParentStory::GetLocation() { return nullptr; }
Value* TS65ParentStory::GetIsTextOnPath() { return nullptr; }
Value* TS65ParentStory::GetIsTextInPath() { return nullptr; }
Value* TS65ParentStory::GetTextDirection() { return nullptr; }

Value* TS65ParentStory::GetTOCStyle() {
    // The constructor takes kNoIdentifier for a story without such a style, and it must not go out
    // as an identifier.
    if (fTOCStyle == TS65Support::kNoIdentifier) return nullptr;
    return ValueUtil::CreateValueMVID(fTOCStyle, kTOCStyleType);
}
