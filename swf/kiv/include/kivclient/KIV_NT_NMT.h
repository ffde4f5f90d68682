// The binding client of the export plug-in, which one thread uses at a time:
// the same client as KIV_T_MT over the plug-in's policy.
#pragma once

#include "kivclient/Client.h"

namespace KIV_NT_NMT {

using Policy = kivclient::SingleThreadedPlugIn;
#include "kivclient/ClientNames.inc"

}  // namespace KIV_NT_NMT
