/*
 * Selects a layer's page items across the whole document, not just the spread in view.
 * itemsOnLayer walks spreads, pages and each page's direct children without changing anything;
 * selectItemsOnLayer merges the result with the earlier selection if asked and hands the host one
 * complete list.
 */
#include "SelectLayerItems.h"

#include "lintel/CreateObject.h"
#include "lintel/IDocument.h"
#include "lintel/IHierarchy.h"
#include "lintel/ILayers.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"

#include <algorithm>

namespace stratafold {

std::vector<UID> itemsOnLayer(IDataBase* database, UID layer) {
    std::vector<UID> items;
    const InterfacePtr<IDocument> document(
        database ? static_cast<IDocument*>(database->Instantiate(kRootUID, kDocumentIID)) : nullptr);
    const InterfacePtr<ILayerUtils> layers(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
    // Refusing kInvalidUID keeps the comparison below from matching items for which the host
    // reports no layer.
    if (!document || !layers || layer == kInvalidUID) return items;
    for (std::int32_t s = 0; s < document->GetSpreadCount(); ++s) {
        const InterfacePtr<ISpread> spread(
            static_cast<ISpread*>(database->Instantiate(document->GetNthSpreadUID(s), kSpreadIID)));
        for (std::int32_t p = 0; spread && p < spread->GetNumPages(); ++p) {
            const InterfacePtr<IHierarchy> page(
                static_cast<IHierarchy*>(database->Instantiate(spread->GetNthPageUID(p), kHierarchyIID)));
            for (std::int32_t i = 0; page && i < page->GetChildCount(); ++i) {
                const UID item = page->GetChildUID(i);
                if (layers->GetItemLayer({database, item}) == layer) items.push_back(item);
            }
        }
    }
    return items;
}

void selectItemsOnLayer(IDataBase* database, UID layer, bool add) {
    const InterfacePtr<ISelectionUtils> selection(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
    if (!selection) return;
    std::vector<UID> items;
    // The earlier items must be copied before Select replaces them. With 8, 3 selected and 3, 11
    // on the layer, the list becomes 8, 3, 11.
    if (add) {
        for (std::int32_t i = 0; i < selection->CountSelected(); ++i) items.push_back(selection->GetSelected(i));
    }
    for (const UID item : itemsOnLayer(database, layer)) {
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    // Without add, a layer holding no items passes a count of 0, so the earlier selection is not
    // kept, unlike in selectOnLayer.
    selection->Select(database, items.data(), static_cast<std::int32_t>(items.size()));
}

}  // namespace stratafold
