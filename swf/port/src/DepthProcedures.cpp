#include "vantryport/DepthProcedures.h"

#include "vantryport/ProcedureFamilies.h"

namespace vantry {
namespace {

// The port behind the handle; a handle without one is a failure to report.
ROVVantryKIVImpl& portOf(KIVContainer handle) {
    ROVVantryKIVImpl* port = ROVVantryKIVImpl::Unwrap(handle);
    if (port == nullptr) throw KSMException("no port behind the handle");
    return *port;
}

}  // namespace

KIVUInt32 KIV_CALL ROVVantryGetCurrentDepth(KIVContainer port) {
    return ReportingCall([&] { return KIVUInt32{portOf(port).GetCurrentDepth()}; });
}

void KIV_CALL ROVVantrySetCurrentDepth(KIVContainer port, KIVUInt32 depth) {
    ReportingCall([&] { portOf(port).SetCurrentDepth(static_cast<uint16_t>(depth)); });
}

}  // namespace vantry
