/*
 * Finds the Layers panel, its list in use and the layers behind its rows, asking the host afresh
 * on each call and keeping nothing between calls. The lookups build on each other: panel, then
 * list, then selected rows, then each row's layer. A step that finds nothing returns an empty
 * pointer, kInvalidUID or an empty vector, which callers have to check for.
 */
#include "panel/LayersPanelAccess.h"

#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "panel/LayersPanelIDs.h"
#include "trellis/IListControllers.h"
#include "trellis/IWidgetParent.h"
#include "trellis/IWidgetUtilities.h"

#include <algorithm>

namespace stratafold {

InterfacePtr<IPanelControlData> shownLayersPanel() {
    const InterfacePtr<IPanelUtils> panels(
        static_cast<IPanelUtils*>(UtilsBoss::QueryUtils(IPanelUtils::kDefaultIID)));
    if (!panels) return {};
    return InterfacePtr<IPanelControlData>(static_cast<IPanelControlData*>(
        panels->QueryPanelByWidgetID(kPanelWidget, IPanelControlData::kDefaultIID)));
}

InterfacePtr<IControlView> listOf(IPanelControlData* panel, WidgetID id) {
    return InterfacePtr<IControlView>(panel ? panel->FindWidget(id) : nullptr, IControlView::kDefaultIID);
}

// A panel without the small list's widget counts as showing normal rows.
bool smallRowsShown(IPanelControlData* panel) {
    const auto small = listOf(panel, kSmallRowsListWidget);
    return small && small->IsVisible();
}

InterfacePtr<IControlView> shownLayersList() {
    const auto panel = shownLayersPanel();
    if (!panel) return {};
    // Only the small list's visibility is tested; the normal list is the answer in every other
    // case.
    return listOf(panel.get(), smallRowsShown(panel.get()) ? kSmallRowsListWidget : kListWidget);
}

IDataBase* frontLayoutDocument() {
    const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
    const InterfacePtr<ITSUnknown> root(layout ? layout->QueryFrontDocument() : nullptr);
    return root ? GetDataBase(root.get()) : nullptr;
}

UID rowLayer(ITSUnknown* widget) {
    InterfacePtr<IUIDData> reference(widget, kLayerReferenceIID);
    // The widget may be a cell inside a row, such as the eye. When it has no layer reference
    // itself, the nearest answer is sought through its parents.
    if (!reference && widget) {
        const InterfacePtr<IWidgetParent> parent(widget, IWidgetParent::kDefaultIID);
        reference = InterfacePtr<IUIDData>(
            static_cast<IUIDData*>(parent ? parent->QueryParentFor(kLayerReferenceIID) : nullptr));
    }
    return reference ? reference->Get().uid : kInvalidUID;
}

std::vector<UID> selectedRowLayers() {
    const auto list = shownLayersList();
    const InterfacePtr<IListBoxController> selection(list.get(), IListBoxController::kDefaultIID);
    const InterfacePtr<IPanelControlData> rows(list.get(), IPanelControlData::kDefaultIID);
    if (!selection || !rows) return {};
    // Asked twice: with no buffer for the count, then with a buffer of that size to fill. Three
    // selected rows make a vector of three.
    std::vector<std::int32_t> selected(static_cast<std::size_t>(selection->GetSelected(nullptr, 0)));
    selection->GetSelected(selected.data(), static_cast<std::int32_t>(selected.size()));
    std::vector<UID> layers;
    // Rows without a layer are skipped, so the result can be shorter than the selection.
    for (const std::int32_t row : selected)
        if (const UID layer = rowLayer(rows->GetWidget(row)); layer != kInvalidUID) layers.push_back(layer);
    return layers;
}

// With A and B selected, a widget in B's row gives A and B, while one in C's row gives C alone.
// The active layer is used only if the list is still empty after that.
std::vector<UID> targetLayers(UID active, ITSUnknown* widget) {
    std::vector<UID> layers = selectedRowLayers();
    if (const UID clicked = widget ? rowLayer(widget) : kInvalidUID;
        clicked != kInvalidUID && std::find(layers.begin(), layers.end(), clicked) == layers.end())
        layers = {clicked};
    if (layers.empty() && active != kInvalidUID) layers.push_back(active);
    return layers;
}

}  // namespace stratafold
