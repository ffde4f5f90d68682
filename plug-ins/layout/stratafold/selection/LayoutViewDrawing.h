// What a layout view's layer observer asks the view to draw again.
#pragma once

#include "lintel/IDataBase.h"

namespace stratafold {

// Forgets what the view worked out about what it shows, then updates it.
void refreshView(ITSUnknown* view);
// Draws all of the view again.
void invalidateView(ITSUnknown* view);
// Draws again what lies on the layer in each spread the view shows: its
// guides, and unless only they changed its page items. With three spreads or
// more, drawing the whole view again is quicker.
void redrawLayer(ITSUnknown* view, IDataBase* database, UID layer, bool guidesOnly);

}  // namespace stratafold
