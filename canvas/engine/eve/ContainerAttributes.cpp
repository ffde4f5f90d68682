/*
 * Builds the default attributes of rows, columns and overlays; only a column starts with its
 * vertical guides suppressed, and all three are marked as not creating, before a view's parameters
 * are applied on top.
 */
#include "canvas_eve/ContainerAttributes.h"

namespace tolvo {
inline namespace version_1 {

namespace {

layout_attributes_t layoutOnly(PlacementKind placement, bool suppressVertical) {
    layout_attributes_t result;
    result.placement = placement;
    result.slice[kVertical].suppress = suppressVertical;
    result.creating = false;
    return result;
}

}  // namespace

layout_attributes_t rowAttributes() { return layoutOnly(PlacementKind::Row, false); }
layout_attributes_t columnAttributes() { return layoutOnly(PlacementKind::Column, true); }
layout_attributes_t overlayAttributes() { return layoutOnly(PlacementKind::Overlay, false); }

}  // namespace version_1
}  // namespace tolvo
