/*
 * Answers a paragraph's alignment, translated from the format's code, and its space before in
 * points: 0x28000 gives 2.5.
 */
#include "kttables/KTParagraphAttributes.h"

#include "kttables/KTEnumerations.h"
#include "kttables/KTLengths.h"
#include "marvosa/ValueUtil.h"

namespace {

constexpr int32_t kPoints = 7;

}  // namespace

Value* KTParagraphAttributes::GetAlignment() {
    return ValueUtil::CreateValueAlignmentEnum(kttables::paragraphAlignment(fFormat.alignment()));
}

Value* KTParagraphAttributes::GetSpaceBefore() {
    return ValueUtil::CreateValueLength(kPoints, kttables::points(fFormat.paragraphSpacing()));
}
