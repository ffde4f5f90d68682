#pragma once

// The rows of the drop-downs that list (text, number) pairs.
#include "lintel/TSString.h"
#include "trellis/IListControlData.h"
#include "trellis/ListControlDataOf.h"

namespace knobwell {

using EventListRow = J7Pair<TSString, long>;

}  // namespace knobwell
