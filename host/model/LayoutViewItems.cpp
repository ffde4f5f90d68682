/*
 * Collects the page items a view shows, each with its matrix into the view's pixels. shownItems
 * takes the database and the shown spreads from the view's control data, walks each spread's
 * pages, and hands each page's items to collectItems, which adds an item and then descends into
 * its children. drawable filters out placements that are not finite or lie too far away. The order
 * of the result is the drawing order, parents before children.
 */
#include "LayoutViewItems.h"

#include "ModelPart.h"
#include "lintel/IHierarchy.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/TSMatrixInfo.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace model {
namespace {

// Beyond this many pixels from the view's origin nothing is drawn or invalidated.
constexpr double kFarAway = 1.0e7;

void collectItems(const ModelState& state, IDataBase* database, const std::vector<UID>& items,
                  const TSMatrix& view, std::vector<ShownItem>& shown, int depth) {
    if (depth > 100) return;  // a damaged hierarchy never loops
    for (const UID uid : items) {
        const ItemRecord* record = state.item(uid);
        if (!record) continue;
        // Geometry and transform come from the item's interfaces, while the hierarchy comes from
        // the records in the model state.
        const InterfacePtr<ITransform> transform(static_cast<ITransform*>(database->Instantiate(uid, kTransformIID)));
        const InterfacePtr<IGeometry> geometry(static_cast<IGeometry*>(database->Instantiate(uid, kGeometryIID)));
        if (transform && geometry) {
            const TSMatrix toPixels = Concatenated(transform->InnerToPasteboardMatrix(), view);
            const TSRect bounds = geometry->GetBounds(kInnerBounds);
            // The second test borrows a rectangle to check the four matrix coefficients. An item
            // of zero size at the origin gives a harmless box under any finite scale, so a scale
            // of 2e7 is caught only here.
            if (drawable(TransformedBox(bounds, toPixels)) && drawable({toPixels.a, toPixels.b, toPixels.c, toPixels.d}))
                shown.push_back({UIDRef{database, uid}, toPixels, bounds});
        }
        // Children are visited even when their parent was left out, since each is placed by its
        // own matrix.
        collectItems(state, database, record->children, view, shown, depth + 1);
    }
}

}  // namespace

// Limits are exclusive and apply in both directions: 9999999 passes, while 1e7 and -1e7 do not.
bool drawable(const TSRect& device) {
    const double edges[] = {device.left, device.top, device.right, device.bottom};
    return std::all_of(std::begin(edges), std::end(edges),
                       [](double edge) { return std::isfinite(edge) && std::fabs(edge) < kFarAway; });
}

std::vector<ShownItem> shownItems(ITSUnknown* view, const TSMatrix& pasteboardToPixels) {
    const InterfacePtr<ILayoutControlData> control(view, ILayoutControlData::kDefaultIID);
    IDataBase* database = control ? control->GetSpreadRef().database : nullptr;
    const DocumentStore* store = storeOf(database);
    std::vector<ShownItem> shown;
    if (!store) return shown;
    const ModelState& state = store->state();
    for (std::int32_t s = 0; s < control->CountShownSpreads(); ++s) {
        const SpreadRecord* spread = state.spreads.lookup(control->GetShownSpread(s));
        // A shown UID with no spread record is passed over, and the remaining spreads are still
        // collected.
        if (!spread) continue;
        for (const UID page : spread->pages)
            if (const PageRecord* record = state.page(page))
                collectItems(state, database, record->items, pasteboardToPixels, shown, 0);
    }
    return shown;
}

}  // namespace model
