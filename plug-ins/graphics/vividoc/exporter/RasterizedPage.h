// A page exported as one picture: the host's snapshot of the page drawn as an
// image through the view, in place of the page's own items.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "vividoc_settings/VividocExportOptions.h"

#include <cstdint>

namespace vividoc {

// 0 when the image was drawn (the view's port error is the caller's to read);
// 0x20508 when the snapshot could not be drawn or gave no image.
std::int32_t DrawRasterizedPage(ITSUnknown* view, const UIDRef& item, const UIDRef& target,
                                const VividocExportOptions& options);

}  // namespace vividoc
