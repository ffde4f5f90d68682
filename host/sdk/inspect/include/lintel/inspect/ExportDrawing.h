#pragma once

// The host's drawing manager for an export: draws a page of a live document
// through an exporting plug-in's view. Host-only: the host and its tests call it.
#include "kiv/kiv_types.h"
#include "lintel/IDataBase.h"
#include "lintel/LintelAPI.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

extern "C" {

// Draws page pageIndex of the open document into the port the view holds,
// through the host's page painter, after concatenating initial (none: the
// identity). Around every item's content the view's document context
// (IVividocContext) hears of the structure: a text frame with its lines and
// their runs, an inline, a table frame; every item goes to ProcessHyperlink
// once it is drawn;
// a button (in the state its model holds active), a placed graphic and a
// picture the host decodes (a raster image, with the colour space of an image
// the document gives pixel by pixel) are drawn inside their groups, whose
// "Info" holds the host's record of the item. Answers 1 when the page was
// drawn, 0 when the database is no document's, the page does not exist, the
// view holds no port or the painter gave up part-way (a row of the port it
// could not bind, an item it could not make); *error (when given) gets the
// first error the port held, with a reference for the caller, else null.
LINTEL_API std::int16_t LintelDrawPageForExport(ITSUnknown* view, IDataBase* database, std::int32_t pageIndex,
                                                const TSMatrix* initial, KIVErr* error);

// Draws the one item of the open document whose UID is given (at any depth of
// any page) as LintelDrawPageForExport draws it on its page, with the same
// groups and context calls; a button is drawn in the state its model reports
// active. Answers 0, drawing nothing, when no item has that UID.
LINTEL_API std::int16_t LintelDrawItemForExport(ITSUnknown* view, IDataBase* database, std::uint32_t uid,
                                                const TSMatrix* initial, KIVErr* error);
}
