// The display depth a port gives the next object it places, for a client
// that places content of its own into the same frame between pages.
#pragma once

#include "kiv/kiv_types.h"

namespace vantry {

// 0 when the handle holds no port; failures are reported to the host.
KIVUInt32 KIV_CALL ROVVantryGetCurrentDepth(KIVContainer port);
void KIV_CALL ROVVantrySetCurrentDepth(KIVContainer port, KIVUInt32 depth);

}  // namespace vantry
