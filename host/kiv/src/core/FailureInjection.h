#pragma once

#include "kiv/inspect/kivhost.h"

namespace kivhost {

// Counts calls of the procedures a test may make fail; true when this call is the chosen one.
bool injectedFailure(KIVHostFailPoint point);
void failNth(KIVHostFailPoint point, int n);
void resetFailures();

}  // namespace kivhost
