#pragma once

// One pass of the adornment updater over a document's stories: the lock
// adornment goes on (or comes off) exactly the page items of their frames,
// the host's own workflow adornment comes off them, and on request the views
// draw the adorned items' icons again.
#include "lintel/IDataBase.h"

#include <vector>

namespace scrivletlink {

enum class PassMode { Add, Remove };

void updateAdornments(IDataBase* database, const std::vector<UID>& stories, PassMode mode, bool redraw);

}  // namespace scrivletlink
