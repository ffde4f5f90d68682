// The frame of every procedure a port of the plug-in registers on a host
// port: the instance found under its interface's name, the port's pending
// error answered first where the row asks for it, and nothing thrown let
// through to the host.
#pragma once

#include "vividoc/NamedInstance.h"
#include "vividoc_capture/VividocROVPort.h"

#include <exception>

namespace vividoc {

template <typename Instance, typename Body>
KIVErr RunPortProcedure(KIVContainer port, const char* interfaceName, bool answersPending,
                        Body body) noexcept {
    using Errors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;
    try {
        if (answersPending)
            if (KIVErr pending = GetROVPortErrorHandle(port)) return pending;
        auto* self = static_cast<Instance*>(KIVGetNamedInstanceCached(port, interfaceName));
        if (self == nullptr) return nullptr;
        return body(*self);
    } catch (const std::exception& failure) {
        return KIV_NT_NMT::KIVErrorFromException(failure);
    } catch (...) {
        return Errors::newError("unknown error", "BvD");
    }
}

}  // namespace vividoc
