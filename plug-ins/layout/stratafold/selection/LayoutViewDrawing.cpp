/*
 * Passes redraw requests for a layout view to the interfaces found on the view object, and a
 * request whose interface is missing is silently dropped. A layer change either redraws that
 * layer's parts spread by spread or falls back to invalidating the whole view, depending on how
 * many spreads are shown.
 */
#include "LayoutViewDrawing.h"

#include "lintel/IHierarchy.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/ILayoutViewDrawing.h"
#include "lintel/InterfacePtr.h"

#include <vector>

namespace stratafold {

namespace {

constexpr std::int32_t kFewSpreads = 3;

// A spread may have no such part: kInvalidUID becomes a null pointer without asking the database,
// and nothing is drawn.
void redrawPart(IDataBase* database, UID spreadLayer) {
    const InterfacePtr<ISpreadLayerDrawing> part(
        spreadLayer == kInvalidUID ? nullptr
                                   : static_cast<ISpreadLayerDrawing*>(database->Instantiate(
                                         spreadLayer, ISpreadLayerDrawing::kDefaultIID)));
    if (part) part->Redraw();
}

}  // namespace

void refreshView(ITSUnknown* view) {
    const InterfacePtr<ILayoutControlData> control(view, ILayoutControlData::kDefaultIID);
    if (control) control->Reset(0);
    const InterfacePtr<ILayoutViewUpdate> update(view, ILayoutViewUpdate::kDefaultIID);
    if (update) update->Update();
}

void invalidateView(ITSUnknown* view) {
    const InterfacePtr<ILayoutViewInvalidate> invalidate(view, ILayoutViewInvalidate::kDefaultIID);
    if (invalidate) invalidate->Invalidate();
}

void redrawLayer(ITSUnknown* view, IDataBase* database, UID layer, bool guidesOnly) {
    const InterfacePtr<ILayoutControlData> control(view, ILayoutControlData::kDefaultIID);
    if (!control || !database) return;
    const std::int32_t count = control->CountShownSpreads();
    // The limit is exclusive: two shown spreads are drawn part by part, three invalidate the view
    // and skip the loop.
    if (count >= kFewSpreads) return invalidateView(view);
    for (std::int32_t i = 0; i < count; ++i) {
        const InterfacePtr<ISpread> spread(
            static_cast<ISpread*>(database->Instantiate(control->GetShownSpread(i), kSpreadIID)));
        if (!spread) continue;
        // kTrue asks for the guides' part, kFalse for the page items', so two spreads need at most
        // four redraws.
        redrawPart(database, spread->GetSpreadLayer(layer, kTrue));
        if (!guidesOnly) redrawPart(database, spread->GetSpreadLayer(layer, kFalse));
    }
}

}  // namespace stratafold
