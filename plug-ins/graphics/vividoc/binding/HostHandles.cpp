#include "vividoc/HostHandles.h"

namespace vividoc {

using IsGStatePortProc = KIVInt32(KIV_CALL*)(KIVContainer port);

CROVGStatePort::CROVGStatePort(KIVContainer container) : port_(container) {
    if (port_.empty()) return;
    state_ = ClientHandle<kivclient::ROVGStatePortRows>(port_.get());
    if (state_.empty()) port_ = CROVPort();
}

CROVGStatePort::CROVGStatePort(const CROVPort& port) {
    if (port.empty()) return;
    ClientHandle<kivclient::ROVGStatePortRows> state(port.get());
    if (state.empty()) return;
    if (!state.proc<IsGStatePortProc>(kivclient::ROVGStatePortRows::IsGStatePort)(port.get())) return;
    port_ = port;
    state_ = std::move(state);
}

}  // namespace vividoc
