// What the capture view's drawing options are told before the view draws.
#pragma once

#include "lintel/IDataBase.h"
#include "vividoc_settings/VividocExportOptions.h"

#include <cstdint>

namespace vividoc {

// Hands the view's drawing options, when it has them, in this order: the
// destination (the document's flattener settings in the flattening mode, else
// the export's RGB space), the document, the item's containing object, the
// mode, the document's drawing settings, the image settings, then the colour
// pipeline's EPS decoder segment (not in the flattening mode) and
// strip-overprint segment.
void HandDrawingOptions(ITSUnknown* view, const UIDRef& item, const VividocExportOptions& options,
                        std::int32_t mode);

// Before a view draws the item into a flattening port: the host's transparency
// utility is told the workspace, the flattener style and option, the item and
// the view's attributes.
void ConfigureFlattening(ITSUnknown* view, const UIDRef& item, const VividocExportOptions& options);

}  // namespace vividoc
