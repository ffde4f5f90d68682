// The pointing hand over the cells that act on a click: the eye and pencil
// columns of every row, and a row's selection square while it shows.
#include "lintel/CTSUnknown.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerDragDrop.h"
#include "panel/LayerRows.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ICursorProvider.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"

namespace {

using namespace stratafold;

// Slack added to the cell edges, so that rounding in the coordinate sums does not lose a point
// lying right on an edge.
constexpr double kTolerance = 1e-8;

TSRect frameOf(ITSUnknown* widget) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    return view ? view->GetFrame() : TSRect{};
}

class PointyHandCursorProvider final : public CTSUnknown<ICursorProvider> {
public:
    using CTSUnknown::CTSUnknown;

    // The cursor is written only when the answer is kTrue; each earlier return leaves the caller's
    // value as it was.
    bool16 GetCursor(const TSPoint& where, std::uint32_t, CursorSpec* cursor) override {
        const InterfacePtr<IPanelControlData> panel(Boss(), IPanelControlData::kDefaultIID);
        if (!panel || !cursor) return kFalse;
        const auto list = listOf(panel.get(), smallRowsShown(panel.get()) ? kSmallRowsListWidget : kListWidget);
        const InterfacePtr<IListBoxController> rows(list.get(), IListBoxController::kDefaultIID);
        if (!list || !rows) return kFalse;
        const TSRect box = list->GetFrame();
        // RowAt takes a height measured from the list's top: a point at y 130 over a list whose
        // top is 100 asks for 30.
        const std::int32_t index = rows->RowAt(where.y - box.top);
        // Keeps rowAt from being asked for a row the list does not have.
        if (index < 0 || index >= rowCount(list.get())) return kFalse;
        ITSUnknown* row = rowAt(list.get(), index);
        const InterfacePtr<IPanelControlData> cells(row, IPanelControlData::kDefaultIID);
        if (!cells) return kFalse;
        // Brings the point into the row's own coordinates, in which the cells' frames are
        // compared. With where.x 150, the list's left at 100 and the row's left at 4, x is 46.
        const double x = where.x - box.left - frameOf(row).left;
        const TSRect pencil = frameOf(cells->FindWidget(kPencilWidget));
        ITSUnknown* proxyCell = cells->FindWidget(kProxyWidget);
        const TSRect proxy = frameOf(proxyCell);
        // Only the pencil's right edge is tested, so everything left of it counts too. This covers
        // the eye column as long as that lies left of the pencil.
        const bool overSwitches = x <= pencil.right + kTolerance;
        // The check for the cell comes first, so that yesNo is never asked about a missing one.
        const bool overProxy = proxyCell && x >= proxy.left - kTolerance && x <= proxy.right + kTolerance && yesNo(proxyCell);
        if (!overSwitches && !overProxy) return kFalse;
        *cursor = hostCursor(kPointingHandCursor);
        return kTrue;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(PointyHandCursorProvider, 0x4829, false);
