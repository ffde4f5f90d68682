/*
 * Turns an offset within a page item into view pixels by chaining two matrices: inner to
 * pasteboard from the item's transform, then pasteboard to view from the view's painter.
 */
#include "harness/LayoutViewPoints.h"

#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSMatrixInfo.h"
#include "lintel/inspect/LayoutViewPainting.h"

namespace harness {

TSPoint ItemPointInView(ITSUnknown* view, const UIDRef& item, double dx, double dy, TSPoint* inner) {
    if (!item.database) return {};
    const InterfacePtr<IGeometry> geometry(static_cast<IGeometry*>(item.database->Instantiate(item.uid, kGeometryIID)));
    const InterfacePtr<ITransform> transform(
        static_cast<ITransform*>(item.database->Instantiate(item.uid, kTransformIID)));
    const InterfacePtr<ILayoutViewPainter> painter(view, ILayoutViewPainter::kDefaultIID);
    if (!geometry || !transform || !painter) return {};
    const TSRect bounds = geometry->GetBounds(kInnerBounds);
    const TSPoint at{bounds.left + dx, bounds.top + dy};
    // Written only once all three interfaces are there; on an early return the caller's point
    // keeps its old value.
    if (inner) *inner = at;
    // A box whose corners coincide stands for the point, so its left and top can be read back as x
    // and y.
    const TSRect onPasteboard = TransformedBox({at.x, at.y, at.x, at.y}, transform->InnerToPasteboardMatrix());
    const TSRect inView = TransformedBox(onPasteboard, painter->GetViewMatrix());
    return {inView.left, inView.top};
}

}  // namespace harness
