#pragma once

#include "kiv/kiv_types.h"

namespace vividoc {

// The data a container holds under a name, or null when it holds
// none; an error the host answers is raised.
void* KIVGetNamedInstance(const char* name, KIVContainer container);

// The same through a one-entry cache, which answers again only for the same
// container and the same name string object (callers pass one literal per
// name), so a second container never gets the first one's data. Nothing is
// cached while the container holds no such instance.
void* KIVGetNamedInstanceCached(KIVContainer container, const char* name);
// Empties the cache; the client's stop calls it, since containers released
// since may come back at the same address.
void ForgetNamedInstanceCache();
// Drops the cached entry of that data, for the destroy callback of an
// instance: the host may hand the released container's address to the next
// container, which must not be answered with the dead instance.
void ForgetNamedInstance(const void* data);

}  // namespace vividoc
