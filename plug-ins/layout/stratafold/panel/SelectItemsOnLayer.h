// Select Item(s) on a layer, as the menu and the Alt-clicks on a row ask it.
#pragma once

#include "lintel/IDataBase.h"

namespace stratafold {

// Through the layer suite of the active selection: the layer's items on the
// front view's spread, only when the layer is shown and unlocked; add (Shift)
// keeps what was selected.
void selectItemsOnLayer(UID layer, bool add);

}  // namespace stratafold
