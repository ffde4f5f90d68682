/*
 * Works out which items the front view's selection holds on a layer, and changes that selection or
 * moves its items between layers. Queries go through the host's utilities, with a null or
 * mismatched document giving an empty or invalid answer. Changes to the selection first build the
 * complete list of items and then replace the old selection through selectOnly, so whatever should
 * stay selected must be read beforehand. Moving and copying run as a command sequence, after which
 * the selection is rebuilt from what the command reports it moved.
 */
#include "LayerSelection.h"

#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ICopyCmdData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IHierarchy.h"
#include "lintel/ILayers.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"

#include <algorithm>

namespace stratafold {
namespace {

template <class I>
InterfacePtr<I> utils(TSIID iid) {
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(iid)));
}

bool contains(const std::vector<UID>& list, UID uid) { return std::find(list.begin(), list.end(), uid) != list.end(); }

// The front view's selection becomes these items of the document.
void selectOnly(IDataBase* database, const std::vector<UID>& items) {
    if (const auto selection = utils<ISelectionUtils>(kSelectionUtilsIID))
        selection->Select(database, items.data(), static_cast<std::int32_t>(items.size()));
}

// A layer that cannot be opened counts as not workable, so callers neither select on it nor leave
// items selected there.
bool shownAndUnlocked(IDataBase* database, UID layer) {
    const InterfacePtr<IDocumentLayer> record(
        database ? static_cast<IDocumentLayer*>(database->Instantiate(layer, kDocumentLayerIID)) : nullptr);
    return record && record->IsVisible() != kFalse && record->IsLocked() == kFalse;
}

// The layer's part, for guides or for page items, of the spread the front
// view shows.
UIDRef viewSpreadLayer(IDataBase* database, UID layer, bool guides) {
    const auto layout = utils<ILayoutUtils>(kLayoutUtilsIID);
    const InterfacePtr<ITSUnknown> view(layout ? layout->QueryFrontView() : nullptr);
    const InterfacePtr<ILayoutControlData> control(view.get(), ILayoutControlData::kDefaultIID);
    // A UID means something only within its own database, so a view showing another document
    // yields an invalid reference instead of a lookup in the wrong one.
    if (!control || control->GetSpreadRef().database != database) return {database, kInvalidUID};
    const InterfacePtr<ISpread> spread(
        static_cast<ISpread*>(database->Instantiate(control->GetSpreadRef().uid, kSpreadIID)));
    return {database, spread ? spread->GetSpreadLayer(layer, guides ? kTrue : kFalse) : kInvalidUID};
}

// Whether the item lies in the layer's part (for guides or for page items)
// of its own spread.
bool liesInLayerPart(IDataBase* database, UID layer, bool guides, UID item) {
    // A layer has separate parts on a spread for guides and for page items, so both the layer and
    // the guide flag must match. GetItemLayer alone could not tell the two parts apart.
    const auto layers = utils<ILayerUtils>(kLayerUtilsIID);
    const UID part = layers ? layers->GetItemSpreadLayer({database, item}) : kInvalidUID;
    const InterfacePtr<ISpreadLayer> spreadLayer(
        part != kInvalidUID ? static_cast<ISpreadLayer*>(database->Instantiate(part, kSpreadLayerIID))
                            : nullptr);
    return spreadLayer && spreadLayer->GetDocLayerUID() == layer &&
           (spreadLayer->IsGuideLayer() != kFalse) == guides;
}

// Adds the duplicate of the items to the sequence; the move that follows it
// naming no items takes the copies.
void duplicateOntoLayer(IDataBase* database, const std::vector<UID>& items, UID source, bool guides) {
    InterfacePtr<ICommand> duplicate{CmdUtils::CreateCommand(kDuplicateCmdBoss)};
    InterfacePtr<ICopyCmdData> data{duplicate.get(), ICopyCmdData::kDefaultIID};
    // The function returns nothing, so failure travels through the global error code, which
    // moveSelectionToLayer tests before it runs the move.
    if (!duplicate || !data) return TSSetGlobalErrorCode(kFailure);
    duplicate->SetTarget(database);
    data->Set(duplicate.get(), UIDList{database, items.data(), static_cast<std::int32_t>(items.size())},
              viewSpreadLayer(database, source, guides), 0);
    CmdUtils::ProcessCommand(duplicate.get());
}

}  // namespace

IDataBase* frontDocument() {
    const auto layout = utils<ILayoutUtils>(kLayoutUtilsIID);
    const InterfacePtr<ITSUnknown> root(layout ? layout->QueryFrontDocument() : nullptr);
    return root ? GetDataBase(root.get()) : nullptr;
}

std::vector<UID> selectedItemsOf(IDataBase* database) {
    const auto layout = utils<ILayoutUtils>(kLayoutUtilsIID);
    const InterfacePtr<ITSUnknown> front(layout ? layout->QueryFrontDocument() : nullptr);
    const auto selection = utils<ISelectionUtils>(kSelectionUtilsIID);
    std::vector<UID> items;
    // The selection belongs to the front document, so its UIDs are read only when that is the
    // document asked about.
    if (!database || !front || GetDataBase(front.get()) != database || !selection) return items;
    for (std::int32_t i = 0; i < selection->CountSelected(); ++i) items.push_back(selection->GetSelected(i));
    return items;
}

std::vector<UID> layersOfItems(IDataBase* database, const std::vector<UID>& items) {
    const auto layers = utils<ILayerUtils>(kLayerUtilsIID);
    std::vector<UID> found;
    for (const UID item : items) {
        const UID layer = layers ? layers->GetItemLayer({database, item}) : kInvalidUID;
        // The first item on a layer fixes that layer's place in the result: items on layers 4, 2,
        // 4 give 4, 2. Items without a layer add nothing.
        if (layer != kInvalidUID && !contains(found, layer)) found.push_back(layer);
    }
    return found;
}

std::vector<UID> layerItemsOnViewSpread(IDataBase* database, UID layer) {
    const auto layout = utils<ILayoutUtils>(kLayoutUtilsIID);
    const InterfacePtr<ITSUnknown> view(layout ? layout->QueryFrontView() : nullptr);
    const InterfacePtr<ILayoutControlData> control(view.get(), ILayoutControlData::kDefaultIID);
    const auto layers = utils<ILayerUtils>(kLayerUtilsIID);
    std::vector<UID> items;
    if (!control || !layers) return items;
    const UIDRef spreadRef = control->GetSpreadRef();
    if (spreadRef.database != database) return items;
    const InterfacePtr<ISpread> spread(static_cast<ISpread*>(database->Instantiate(spreadRef.uid, kSpreadIID)));
    // Only direct children of the pages are tested, and a spread or page that cannot be opened is
    // passed over.
    for (std::int32_t p = 0; spread && p < spread->GetNumPages(); ++p) {
        const InterfacePtr<IHierarchy> page(
            static_cast<IHierarchy*>(database->Instantiate(spread->GetNthPageUID(p), kHierarchyIID)));
        for (std::int32_t i = 0; page && i < page->GetChildCount(); ++i) {
            const UID item = page->GetChildUID(i);
            if (layers->GetItemLayer({database, item}) == layer) items.push_back(item);
        }
    }
    return items;
}

void deselectOnLayer(IDataBase* database, UID layer, bool guides) {
    const std::vector<UID> selected = selectedItemsOf(database);
    std::vector<UID> kept;
    for (const UID item : selected)
        if (!liesInLayerPart(database, layer, guides, item)) kept.push_back(item);
    // Equal sizes mean nothing was filtered out, so the selection is not set again needlessly.
    if (kept.size() != selected.size()) selectOnly(database, kept);
}

void deselectAll(IDataBase* database) {
    if (database) selectOnly(database, {});
}

bool liesOnLayerOfViewSpread(IDataBase* database, UID layer, bool guides, UID item) {
    // The first test accepts an item on its own spread, whichever that is; the second, which walks
    // the pages, confines it to the spread in view.
    return item != kInvalidUID && liesInLayerPart(database, layer, guides, item) &&
           contains(layerItemsOnViewSpread(database, layer), item);
}

void selectOnLayer(IDataBase* database, UID layer, SelectionMode mode) {
    // Returning here or on an empty layer leaves the current selection as it was, even in Replace
    // mode.
    if (!shownAndUnlocked(database, layer)) return;
    const std::vector<UID> items = layerItemsOnViewSpread(database, layer);
    if (items.empty()) return;
    // Adding keeps earlier items first and skips repeats: 7, 9 selected with 9, 12 on the layer
    // gives 7, 9, 12.
    std::vector<UID> selection = mode == SelectionMode::Add ? selectedItemsOf(database) : std::vector<UID>{};
    for (const UID item : items)
        if (!contains(selection, item)) selection.push_back(item);
    selectOnly(database, selection);
}

ErrorCode moveSelectionToLayer(IDataBase* database, UID source, UID target, SelectionMode mode, bool copy,
                               bool guides) {
    const std::vector<UID> selected = selectedItemsOf(database);
    if (selected.empty() || source == target) return kSuccess;
    std::vector<UID> moved;
    for (const UID item : selected)
        if (layersOfItems(database, {item}) == std::vector<UID>{source}) moved.push_back(item);
    if (moved.empty()) return kSuccess;

    // Begun only once there is something to move, so the early returns above leave no empty
    // sequence behind.
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    if (!sequence) return kFailure;
    sequence->SetName(TSString::FromUTF8(copy ? "Copy To Layer" : "Move To Layer"));
    if (copy) duplicateOntoLayer(database, moved, source, guides);
    std::vector<UID> landed;
    if (InterfacePtr<ICommand> command{CmdUtils::CreateCommand(kMoveItemsToLayerCmdBoss)}) {
        command->SetTarget(database);
        // For a copy the list stays unset; naming these items would move the originals instead of
        // their duplicates.
        if (!copy) command->SetItemList(moved.data(), static_cast<std::int32_t>(moved.size()));
        if (InterfacePtr<IUIDData> layer{command.get(), kUIDDataIID}) layer->Set({database, target});
        // A failed duplicate shows only in the global error code; without this test the move would
        // run with no copies to take.
        if (TSGetGlobalErrorCode() == kSuccess) CmdUtils::ProcessCommand(command.get());
        // Read back after processing because for a copy this is where the duplicates' UIDs become
        // known.
        for (std::int32_t i = 0; i < command->GetItemCount(); ++i) landed.push_back(command->GetItem(i));
    } else {
        TSSetGlobalErrorCode(kFailure);
    }
    // Reached on failure too, so a sequence once begun is closed on each path. The outcome is kept
    // in result before the global code is cleared, so the caller gets the error while later
    // commands start clean.
    const ErrorCode result = CmdUtils::EndCommandSequence(sequence);
    TSSetGlobalErrorCode(kSuccess);
    if (result != kSuccess) return result;

    // What landed stays selected where it can be worked on, else is let go;
    // copied originals are let go either way.
    std::vector<UID> selection;
    if (shownAndUnlocked(database, target)) {
        // Read again after the commands; moved items may still be in it, hence the test for
        // repeats below.
        if (mode == SelectionMode::Add) selection = selectedItemsOf(database);
        for (const UID item : landed)
            if (!contains(selection, item)) selection.push_back(item);
    } else {
        // With the target hidden or locked, mode plays no part: everything selected stays except
        // what landed.
        for (const UID item : selectedItemsOf(database))
            if (!contains(landed, item)) selection.push_back(item);
    }
    // If 5 and 6 were copied as 21 and 22 and are still selected, Add builds 5, 6, 21, 22 and this
    // leaves 21, 22.
    if (copy) selection.erase(std::remove_if(selection.begin(), selection.end(),
                                             [&](UID item) { return contains(moved, item); }),
                              selection.end());
    selectOnly(database, selection);
    return kSuccess;
}

}  // namespace stratafold
