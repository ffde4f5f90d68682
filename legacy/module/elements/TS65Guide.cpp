/*
 * Answers a guide's layer and position and a column's two edges, with positions given as lengths
 * in twips.
 */
#include "tsmodule/TS65Guide.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/TS65Support.h"

namespace {

constexpr int32_t kTwips = 10;
// Guides lie on the document's first layer.
constexpr uint32_t kGuideLayer = 1;

}  // namespace

Value* TS65Guide::GetLayer() {
    uint32_t master = TS65Support::kNoIdentifier;
    uint32_t regular = TS65Support::kNoIdentifier;
    // The acquired support is released once the identifier is in a local, before the Value is
    // built.
    TS65Support* support = AcquireTS65Support();
    // A failed lookup puts the identifier back to kNoIdentifier, whatever the call left in it.
    if (!support->FindLayerMapping(kGuideLayer, master, regular)) regular = TS65Support::kNoIdentifier;
    ReleaseTS65Support();
    return ValueUtil::CreateValueMVID(regular, EL::Layer);
}

Value* TS65Guide::GetPosition() { return ValueUtil::CreateValueLength(kTwips, fPosition); }
Value* TS65Guide::GetGuideValue3() { return nullptr; }
Value* TS65Guide::GetGuideValue4() { return nullptr; }

Value* TS65ColumnPosition::GetEndPosition() { return ValueUtil::CreateValueLength(kTwips, fEnd); }
Value* TS65ColumnPosition::GetStartPosition() { return ValueUtil::CreateValueLength(kTwips, fStart); }
