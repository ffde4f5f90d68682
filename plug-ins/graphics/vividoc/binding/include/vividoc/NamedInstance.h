#pragma once

#include "kiv/kiv_types.h"

namespace vividoc {

// The data a container holds under a name, or null when it holds
// none; an error the host answers is raised.
void* KIVGetNamedInstance(const char* name, KIVContainer container);

}  // namespace vividoc
