#pragma once

// The document's URL destinations: made by the hyperlink utilities (0x13533)
// and listed by the layout utilities in a list widget.
#include "lintel/IDataBase.h"

namespace model {

// Each URL destination of the database, in the order they were made: its
// address appended to the widget's texts, its UID to the widget's UID list.
void ListURLDestinations(IDataBase* database, ITSUnknown* widget);

bool registerURLDestinationParts();

}  // namespace model
