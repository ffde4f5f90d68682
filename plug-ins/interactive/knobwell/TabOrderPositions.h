#pragma once

// The tab order OK writes: every field of the page keeps a position. Fields
// the list leaves out (those without a name) stay where they are; the listed
// ones fill the other positions in the list's order. A listed field no longer
// on the page is dropped.
#include "lintel/ids.h"

#include <vector>

namespace knobwell {

std::vector<UID> MergeListedIntoPageOrder(const std::vector<UID>& pageOrder, const std::vector<UID>& listed);

}  // namespace knobwell
