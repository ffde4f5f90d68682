#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/UIDList.h"
#include "vividoc_interactivity/VividocInteractivityManager.h"

#include <cstdint>
#include <vector>

namespace vividoc {

// The export's pages or spreads as the page-frame map takes them: a spread
// with its pages, or a page with the spread that holds it (none when its
// container is not a spread).
std::vector<PageFrameMap::Entry> PageFrameEntries(const UIDList& pages);

// The name the host's button model gives a button, when the button has one.
std::optional<std::u16string> HostButtonName(const UIDRef& button);
// The names of the document's buttons that have one, in the document's order.
std::vector<std::u16string> DocumentButtonNames(IDataBase* database);

// The manager of one SWF export of these pages, its settings read from the
// export preferences the options object carries, if it carries them.
VividocInteractivityManager* NewVividocInteractivityManager(const UIDList& pages, std::int32_t frameWidth,
                                                            std::int32_t frameHeight, ITSUnknown* options);

}  // namespace vividoc
