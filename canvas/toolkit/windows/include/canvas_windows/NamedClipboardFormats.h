#pragma once

#include <windows.h>

#include <string>

namespace zelui::datatransfer {

// The process-wide map from a format name to its clipboard format number, which
// `OS_SendData::AddData` and `AddString` look names up in. It starts empty.

// Registers the name with the system and keeps its number; answers 0 (and keeps
// nothing) when the system refuses the name, as it does an empty one.
UINT RegisterNamedFormat(const std::u16string& name);
// The number a registered name has; 0 for a name never registered here.
UINT FindNamedFormat(const std::u16string& name);

}  // namespace zelui::datatransfer
