#pragma once

#include "lintel/IDataBase.h"

#include <cstdint>

namespace scrivletlink {

// Asks, through the save alert the workflow manager's service provider makes,
// whether to save the document's stories; answers the save alert's answer, or
// 0 when the document has no managed stories or no save alert could be shown.
std::int32_t askToSaveStories(IDataBase* database, UID document, bool cancelAllowed);

}  // namespace scrivletlink
