// Host error codes as KIV errors, and the error slot of a port. The plug-in
// tells a port of a failure by handing it the error; the port keeps it and
// answers it to whoever asks next.
#pragma once

#include "lintel/ids.h"
#include "vividoc/HostHandles.h"

namespace vividoc {

using KIV_NT_NMT::CKIVError;

// Empty for 0; else the host's text for the code ("unknown error" when it has
// none), component "BvD", the code as its id.
CKIVError MakeKIVErrorFromHostCode(ErrorCode code);
// The port's current error, empty when it has none.
CKIVError GetPortError(const CROVPort& port);
// Makes the error and hands the port a reference to it.
CKIVError ReportErrorToROVPort(const CROVPort& port, ErrorCode code);

}  // namespace vividoc
