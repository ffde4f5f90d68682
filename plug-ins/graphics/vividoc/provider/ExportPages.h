#pragma once

#include "lintel/ICommand.h"

#include <vector>

namespace vividoc {

// Gathers what an export takes into its command: the settings and the pages.
// Each answers 0 to go on, 2 when the user cancelled, or an error code.

// From the session's settings and page range.
ErrorCode collectFromSession(ICommand* command, IDataBase* document, std::vector<UID>& pages);
// From the export-options dialog, whose choices become the session's. Without
// a dialog nothing is collected and the answer is 0.
ErrorCode collectFromDialog(ICommand* command, IDataBase* document, std::vector<UID>& pages);
// From the settings and page range of a source object, or of the session
// when there is none.
ErrorCode collectSettingsAndPages(ICommand* command, ITSUnknown* source, IDataBase* document,
                                  std::vector<UID>& pages);

}  // namespace vividoc
