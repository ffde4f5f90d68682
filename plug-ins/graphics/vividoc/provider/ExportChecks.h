#pragma once

#include "lintel/ICommand.h"
#include "lintel/UIDList.h"

namespace vividoc {

// The host's check of the pages' images and transparency, with the user's
// consent, and the warning about the document's blend space. False when the
// user chose to stop.
bool runExportChecks(ICommand* command, const UIDList& pages, IDataBase* document, std::int32_t uiFlags);

}  // namespace vividoc
