#pragma once

#include "ImplementationTable.h"

#include <string>
#include <vector>

namespace lintel {

// The folders of the plug-in files this session was started with, first seen first.
std::vector<std::wstring> pluginFolders();

// The session's plug-in list (0x10E) and plug-in file service (0x172).
void registerPlugInListClasses(ImplementationTable& implementations);

}  // namespace lintel
