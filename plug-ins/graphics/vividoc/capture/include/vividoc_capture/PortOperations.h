// Port protocol calls on a port handle, each raising the error the port
// answers, for code that sets up a port of its own before drawing into it.
#pragma once

#include "vividoc/HostHandles.h"

namespace vividoc {

// A protocol row by its slot, with its arguments after the port; a row that
// answers an error raises it, the others answer nothing to check.
template <kivclient::ROVPortRows::Slot Slot, typename... Arguments>
void CallPort(const CROVPort& port, Arguments... arguments) {
    if constexpr (kiv::kAnswersError<kiv::ProcAt<kivclient::ROVPortRows, Slot>>) {
        if (const KIVErr error = port.proc<Slot>()(port.get(), arguments...))
            KIV_NT_NMT::RaiseKIVError(error);
    } else {
        port.proc<Slot>()(port.get(), arguments...);
    }
}

// The error the port holds (host ports keep a failed call's error rather
// than answer it), raised.
inline void RaiseHeldError(const CROVPort& port) {
    if (const KIVErr error = port.proc<kivclient::ROVPortRows::GetKIVError>()(port.get()))
        KIV_NT_NMT::RaiseKIVError(error);
}

// The port option 2 of the protocol's PortOptions.
inline void SetPortOption(const CROVPort& port, KIVInt32 value) {
    CallPort<kivclient::ROVPortRows::PortOptions>(port, KIVInt32(2), value);
}
inline void Translate(const CROVPort& port, float x, float y) {
    CallPort<kivclient::ROVPortRows::Translate>(port, x, y);
}
inline void SetLineDash(const CROVPort& port, float phase, KIVInt32 count, const float* array) {
    CallPort<kivclient::ROVPortRows::SetLineDash>(port, phase, count, array);
}

}  // namespace vividoc
