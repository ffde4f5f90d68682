// The bounds of page items and the items that contain them, as the export
// sizes its movie frames.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"
#include "lintel/UIDList.h"

#include <cstdint>
#include <vector>

namespace vividoc {

// One step up the item's hierarchy, to an object placed by a transform; an
// empty reference otherwise.
UIDRef GetContainingItemRef(const UIDRef& item);
// The distinct containers of the items, in the order their first items come.
std::vector<UID> CollectContainingItems(const UIDList& items);

// With the geometry flag the item's own geometry (or its container's) answers,
// else the host's bounds utility; `bounds` stays as it was when neither does.
void GetItemBounds(const UIDRef& item, TSRect& bounds, bool useGeometry, std::int32_t mode);
void GetMaxItemSize(const UIDList& items, bool useGeometry, std::int32_t mode, double& width, double& height);
TSRect UnionItemBounds(const UIDList& items, bool useGeometry, std::int32_t mode);

}  // namespace vividoc
