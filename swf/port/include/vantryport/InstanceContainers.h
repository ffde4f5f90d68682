// Objects of the library that the host holds as containers: made with their
// signature and primary interface, deleted with their last reference, and
// found again only through a container of their own kind.
#pragma once

#include "kiv/kiv_types.h"

namespace vantry {

// The container's one reference goes to the caller. On failure the object is
// destroyed through destroy and the error is raised.
KIVContainer MakeInstanceContainer(void* instance, const char* signature, const char* primaryInterface,
                                   KIVDestroyProc destroy);

// The object of a container made with this signature; null for a null
// container or one of another kind. A container the host no longer knows
// raises its error ("invalid container").
void* FindInstance(KIVContainer container, const char* signature);

template <typename T>
T* Unwrap(KIVContainer container) {
    return static_cast<T*>(FindInstance(container, T::kSignature));
}

}  // namespace vantry
