// How the document context marks a hyperlink source drawn for export.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/IFormFieldLabels.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

namespace vividoc {

// Opens and closes an empty hyperlink group over the item's area when the
// port is the export port and the item a source of a link. On a port of the
// kind that takes placed graphics this happens where the graphics manager
// plays a placed graphic of the bounds (rounded outwards) whose client asks
// the check; on any other port at once.
void MarkHyperlink(IGraphicsData* data, std::int32_t value, const UIDRef& item, const TSRect& bounds,
                   const TSMatrix& matrix);

}  // namespace vividoc
