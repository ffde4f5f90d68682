// The front selection's items as the layer selection suite sees them: which
// layers they lie on, selecting or deselecting a layer's items, and moving
// the selection to another layer.
#pragma once

#include "lintel/IDataBase.h"

#include <vector>

namespace stratafold {

// How a selection made here meets what was selected: replaced, or added to (Shift).
enum class SelectionMode { Replace, Add };

// The document the front view shows; null for none.
IDataBase* frontDocument();

// The document's selected items, as selected; none when another document's are.
std::vector<UID> selectedItemsOf(IDataBase* database);

// The document layers the items lie on, each once, in the items' order.
std::vector<UID> layersOfItems(IDataBase* database, const std::vector<UID>& items);

// The page items of the layer on the pages of the spread the front view shows.
std::vector<UID> layerItemsOnViewSpread(IDataBase* database, UID layer);

// Takes what lies in the layer's part for guides or for page items out of
// the selection; nothing else changes. Page items never lie among guides.
void deselectOnLayer(IDataBase* database, UID layer, bool guides);

// Lets go of everything selected in the document: items, text or cells.
void deselectAll(IDataBase* database);

// Whether the page item lies in the layer's part, for guides or for page
// items, of the front view's spread.
bool liesOnLayerOfViewSpread(IDataBase* database, UID layer, bool guides, UID item);

// Selects the layer's items on the view's spread when the layer is shown and
// unlocked and holds any.
void selectOnLayer(IDataBase* database, UID layer, SelectionMode mode);

// Moves the selected items that lie on the source layer to the target, or with
// copy puts copies of them there, as one undo step ("Move To Layer", "Copy To
// Layer"); copies are made in the source layer's part for guides when the
// selection works on guides, else in its part for page items. What lands on
// the target is selected when the target is shown and unlocked and leaves the
// selection otherwise; copied originals are let go. kSuccess and nothing done
// for no selection or the same layer; else the commands' result.
ErrorCode moveSelectionToLayer(IDataBase* database, UID source, UID target, SelectionMode mode, bool copy,
                               bool guides);

}  // namespace stratafold
