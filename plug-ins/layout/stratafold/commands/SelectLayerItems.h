// Select Item(s) on a layer: the layer's page items become the selection.
#pragma once

#include "lintel/IDataBase.h"

#include <vector>

namespace stratafold {

// The document's page items on the layer, spread by spread in page order.
std::vector<UID> itemsOnLayer(IDataBase* database, UID layer);

// Selects them; adding keeps what the document had selected before them.
void selectItemsOnLayer(IDataBase* database, UID layer, bool add);

}  // namespace stratafold
