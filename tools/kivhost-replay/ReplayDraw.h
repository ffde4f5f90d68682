// What every output of the replay shares: the host's rows by name, and
// drawing the page into a port with the host's painter.
#pragma once

#include "hostdoc/Document.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_types.h"

namespace replay {

template <typename Procedure>
Procedure hostRow(const char* interfaceName, const char* fullName) {
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

// Drops the container's reference; nothing for null.
void release(KIVContainer container);

// Draws the page through the initial matrix; 0 when drawn, 1 when the port holds an error
// (told on standard error).
int draw(KIVContainer port, const hostdoc::Document& document, int page, const KIVMatrix& initial);

}  // namespace replay
