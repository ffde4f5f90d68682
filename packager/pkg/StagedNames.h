// Files staged beside a package's target carry the id of the process that writes them, so a file a
// process left behind when it ended without finishing its package (a script that never ended it)
// is known for ours and for stale, and the next package staged in that folder removes it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace pkg {

// The name (without folder) of the number-th file staged by that process.
std::wstring StagedFileName(DWORD process, unsigned number);
// The process that staged the file of that name (without folder); none for a name not made by
// StagedFileName.
std::optional<DWORD> StagingProcess(std::wstring_view fileName);
// Removes the staged files in the folder (given with its trailing separator) whose process no
// longer runs; answers how many were removed. Files that cannot be removed are left.
int RemoveStaleStagedFiles(const std::wstring& folder);

}  // namespace pkg
