/*
 * Selects a layer's items through the suite of the current selection, which does the selecting
 * itself. Without a suite or a front view the call does nothing and reports nothing.
 */
#include "panel/SelectItemsOnLayer.h"

#include "LayerSelection.h"
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "selection/ILayerSuite.h"

namespace stratafold {

// The add flag only picks the mode handed to the suite: kAddToSelection when true,
// kReplaceSelection when false.
void selectItemsOnLayer(UID layer, bool add) {
    const InterfacePtr<ISelectionUtils> selection(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
    const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
    const InterfacePtr<ILayerSuite> suite(
        selection ? static_cast<ILayerSuite*>(selection->QuerySuite(kLayerSuiteIID)) : nullptr);
    const InterfacePtr<ITSUnknown> view(layout ? layout->QueryFrontView() : nullptr);
    if (!suite || !view) return;
    // The suite is told when the layer's part on the spread holds nothing.
    const bool nothingToSelect = layerItemsOnViewSpread(frontDocument(), layer).empty();
    suite->SelectOnLayer(layer, view.get(), nothingToSelect ? kTrue : kFalse,
                         add ? kAddToSelection : kReplaceSelection);
}

}  // namespace stratafold
