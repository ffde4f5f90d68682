// Whether page items need flattening, and the flattener's styles and
// settings, as the export asks the host's transparency services.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/IDocument.h"
#include "lintel/TSString.h"
#include "vividoc/HostHandles.h"

namespace vividoc {

// Whether the item or anything inside it, depth first, needs flattening as
// the host's item tester sees each one on its own.
bool ItemTreeHasProperty(const UIDRef& item);
// The workspace's style of that (translated) name; kInvalidUID when there is
// none or its object is gone.
UID FindFlattenerStyleByName(const TSString& name);
UID GetHighFlattenerStyleUID();
// The document's flattener settings in the graphics manager's terms; empty
// without the transparency utility.
KIVContainerRef GetFlattenerSettings(IDocument* document);
// Whether the host's flattener must resolve the item: `staticOnly` leaves
// interactive content out of the check.
bool CheckItemForFlattening(const UIDRef& item, bool useGeometry, bool staticOnly);

}  // namespace vividoc
