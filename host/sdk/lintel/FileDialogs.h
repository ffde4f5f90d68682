#pragma once

#include "HostImplementations.h"

namespace lintel {

// The host's file dialogs (lintel/IFileDialogs.h): the open-file classes 0xE11
// and 0xE1B and the save-file class 0xE12.
void registerFileDialogs(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
