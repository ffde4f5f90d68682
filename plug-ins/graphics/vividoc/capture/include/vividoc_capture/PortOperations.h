// Port protocol calls on a port handle, each raising the error the port
// answers, for code that sets up a port of its own before drawing into it.
#pragma once

#include "vividoc/HostHandles.h"

namespace vividoc {

// Any protocol row by its slot, with its arguments after the port.
template <typename... Arguments>
void CallPort(const CROVPort& port, kivclient::ROVPortRows::Slot slot, Arguments... arguments) {
    using Procedure = KIVErr(KIV_CALL*)(KIVContainer, Arguments...);
    if (const KIVErr error = port.proc<Procedure>(slot)(port.get(), arguments...))
        KIV_NT_NMT::RaiseKIVError(error);
}

// The error the port holds (host ports keep a failed call's error rather
// than answer it), raised.
inline void RaiseHeldError(const CROVPort& port) {
    using Procedure = KIVErr(KIV_CALL*)(KIVContainer);
    if (const KIVErr error = port.proc<Procedure>(kivclient::ROVPortRows::GetKIVError)(port.get()))
        KIV_NT_NMT::RaiseKIVError(error);
}

// The port option 2 of the protocol's PortOptions.
inline void SetPortOption(const CROVPort& port, KIVInt32 value) {
    CallPort(port, kivclient::ROVPortRows::PortOptions, KIVInt32(2), value);
}
inline void Translate(const CROVPort& port, float x, float y) {
    CallPort(port, kivclient::ROVPortRows::Translate, x, y);
}
inline void SetLineDash(const CROVPort& port, float phase, KIVInt32 count, const float* array) {
    CallPort(port, kivclient::ROVPortRows::SetLineDash, phase, count, array);
}

}  // namespace vividoc
