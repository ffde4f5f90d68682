/*
 * Reads frame insets, alignments and content settings from a drawing object record. Insets and
 * alignments sit in a block whose place depends on the object's kind, so their getters go through
 * block() and return null for kinds that have none. Content fitting and the aspect ratio flag have
 * fixed offsets and are read for every kind.
 */
#include "tsmodule/TS65FrameOptions.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/DrawingObjectRecord.h"

using namespace record_fields;
using namespace drawing_object;

namespace {

constexpr int32_t kTwips = 10;
// Inside a block: left, top, right and bottom insets, then the two alignments.
constexpr uint32_t kLeftInset = 0;
constexpr uint32_t kTopInset = 2;
constexpr uint32_t kRightInset = 4;
constexpr uint32_t kBottomInset = 6;
constexpr uint32_t kHorizontalAlignment = kFrameAlignment - kFrameInsets;
constexpr uint32_t kVerticalAlignment = kHorizontalAlignment + 1;
// One set of relative offsets serves both block layouts, which works only while the alignments lie
// equally far from the insets in each.
static_assert(kPolygonFrameAlignment - kPolygonFrameInsets == kHorizontalAlignment);

// Codes 0 and 2 trade places: 0 gives 2, 1 stays 1, and anything else gives 0.
int32_t contentFitting(uint8_t code) {
    if (code == 0) return 2;
    return code == 1 ? 1 : 0;
}

}  // namespace

// Returns 0 for a kind without a block, so no real block may start at offset 0.
uint32_t TS65FrameOptions::block() const {
    const uint8_t kind = u8(fRecord.get(), kKind);
    if (kind == kBox || kind == kEllipse) return kFrameInsets;
    return kind == kPolygon ? kPolygonFrameInsets : 0;
}

Value* TS65FrameOptions::inset(uint32_t offset) const {
    const uint32_t at = block();
    if (at == 0) return nullptr;
    // Insets are signed, so 0xFFFF is read as -1.
    return ValueUtil::CreateValueLength(kTwips, s16(fRecord.get(), at + offset));
}

Value* TS65FrameOptions::GetBottomInset() { return inset(kBottomInset); }

Value* TS65FrameOptions::GetContentFitting() {
    return ValueUtil::CreateValueContentFittingEnum(contentFitting(u8(fRecord.get(), kContentFitting)));
}

Value* TS65FrameOptions::GetHorizontalAlignment() {
    const uint32_t at = block();
    if (at == 0) return nullptr;
    return ValueUtil::CreateValueHorizontalAlignmentEnum(u8(fRecord.get(), at + kHorizontalAlignment));
}

Value* TS65FrameOptions::GetLeftInset() { return inset(kLeftInset); }

Value* TS65FrameOptions::GetMaintainAspectRatio() {
    return ValueUtil::CreateValueBool16(u8(fRecord.get(), kMaintainAspectRatio) != 0 ? 1 : 0);
}

Value* TS65FrameOptions::GetRightInset() { return inset(kRightInset); }

Value* TS65FrameOptions::GetTopInset() { return inset(kTopInset); }

Value* TS65FrameOptions::GetVerticalAlignment() {
    const uint32_t at = block();
    if (at == 0) return nullptr;
    return ValueUtil::CreateValueVerticalAlignmentEnum(u8(fRecord.get(), at + kVerticalAlignment));
}
