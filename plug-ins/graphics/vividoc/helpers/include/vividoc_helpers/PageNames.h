// The names of exported pages and spreads, as the export's progress and
// dialogs show them.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

namespace vividoc {

// A page's name, or a spread's page-range text; empty when the document has
// no page list or the object is neither.
TSString GetPageOrSpreadName(const UIDRef& item, bool isSpread);
// The translated "kVividocExportPages" with the name; empty without a name,
// so a page without one does not show the bare key.
TSString MakeExportPagesText(const UIDRef& item, bool isSpread);

}  // namespace vividoc
