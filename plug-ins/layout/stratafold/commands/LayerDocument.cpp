/*
 * Takes a snapshot of a document's layers by walking the host's layer list once and storing UIDs
 * and facts in parallel vectors, so one index, as indexOf returns it, serves both. The counts are
 * not part of that snapshot: each call asks the host again through countWith.
 */
#include "LayerDocument.h"

#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"

#include <algorithm>

namespace stratafold {
namespace {

InterfacePtr<ILayerUtils> layerUtils() {
    return InterfacePtr<ILayerUtils>(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
}

int countWith(IDataBase* database, bool deletable) {
    const auto utils = layerUtils();
    // Slots left at kLayerAnyValue do not narrow the count, so the deletable count adds one
    // condition to the user-layer count.
    std::int32_t criteria[kLayerCriteria];
    std::fill(std::begin(criteria), std::end(criteria), kLayerAnyValue);
    criteria[4] = kTrue;
    if (deletable) criteria[5] = kTrue;
    return utils ? utils->CountLayers(database, criteria) : 0;
}

}  // namespace

std::optional<std::size_t> LayerDocument::indexOf(UID layer) const {
    const auto found = std::find(uids.begin(), uids.end(), layer);
    if (found == uids.end()) return std::nullopt;
    return static_cast<std::size_t>(found - uids.begin());
}

int LayerDocument::userLayers() const { return countWith(database, false); }
int LayerDocument::deletableUserLayers() const { return countWith(database, true); }

LayerDocument readLayerDocument(IDataBase* database, bool withUsage) {
    LayerDocument document;
    if (!database) return document;
    InterfacePtr<ILayerList> list(static_cast<ILayerList*>(database->Instantiate(kRootUID, kLayerListIID)));
    const auto utils = layerUtils();
    if (!list || !utils) return document;
    // Set only once list and utilities are both there, so a null database in the result means
    // nothing was read.
    document.database = database;
    document.active = utils->GetActiveLayer(database);
    bool16 outside = kFalse;
    document.hidden.any = utils->AnyLayerHidden(database, &outside) != kFalse;
    // Both queries write to the same variable, so its value is copied out before the second call.
    document.hidden.outFlag = outside != kFalse;
    document.locked.any = utils->AnyLayerLocked(database, &outside) != kFalse;
    document.locked.outFlag = outside != kFalse;
    for (std::int32_t i = 0; i < list->GetCount(); ++i) {
        const UID uid = list->GetLayer(i);
        InterfacePtr<IDocumentLayer> layer(
            static_cast<IDocumentLayer*>(database->Instantiate(uid, kDocumentLayerIID)));
        // Skipping before either push keeps the vectors aligned, but an index may then differ from
        // the list position: if entry 1 of 3 cannot be opened, entry 2 is stored at index 1.
        if (!layer) continue;
        document.uids.push_back(uid);
        document.facts.push_back({ToUTF8(layer->GetName()), layer->IsVisible() != kFalse,
                                  layer->IsLocked() != kFalse, layer->IsUserLayer() != kFalse,
                                  layer->IsDeletable() != kFalse,
                                  withUsage ? utils->GetLayerUsage({database, uid}) : 0});
    }
    return document;
}

}  // namespace stratafold
