#pragma once

#include <windows.h>

#include <string>

namespace zelcore {

// A fresh GUID. A GUID that is only unique on this computer counts as a failure,
// reported as CouldntCreateGUID.
GUID generate_guid();

// The 36-character text, lower case, without braces.
std::wstring guid_to_string(const GUID& guid);

}  // namespace zelcore
