#pragma once

#include "Containers.h"
#include "Errors.h"
#include "HostLock.h"

#include <type_traits>

namespace kivhost {

// Runs one row of a service on a live object of its kind: "invalid container"
// for anything else, "invalid argument" without the out pointers the row
// needs. The answer may itself refuse by returning an error.
template <typename Instance, typename Answer>
KIVErr queryInstance(KIVContainer container, const char* signature, const char* procedure, bool hasOut,
                     Answer answer) {
    HostLock lock(hostMutex());
    auto* instance = static_cast<Instance*>(hostInstance(container, signature, procedure));
    if (instance == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (!hasOut) return hostError(HostErrorCode::InvalidArgument, procedure);
    if constexpr (std::is_void_v<decltype(answer(*instance))>) {
        answer(*instance);
        return nullptr;
    } else {
        return answer(*instance);
    }
}

// Runs one row that calls a client back: the client's record behind a live
// object of its kind, with no host lock held, so the client may call the host
// in turn; "invalid container" for anything else.
template <typename Instance, typename Call>
KIVErr callClientInstance(KIVContainer container, const char* signature, const char* procedure, Call&& call) {
    auto* instance = static_cast<Instance*>(hostInstance(container, signature, procedure));
    if (instance == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    return call(*instance);
}

}  // namespace kivhost
