// The binding client of a component that serves several threads: every part
// of the client under the names its users call it by.
#pragma once

#include "kivclient/Client.h"

namespace KIV_T_MT {

using Policy = kivclient::MultiThreaded;
#include "kivclient/ClientNames.inc"

}  // namespace KIV_T_MT
