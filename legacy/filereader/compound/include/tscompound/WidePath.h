#pragma once

#include <brkvm/FileSpec.h>

#include <optional>
#include <string>

namespace tscompound {

// A path in the system code page widened for the structured-storage calls;
// nothing when it does not fit 260 UTF-16 units, terminator included.
std::optional<std::wstring> widePath(const char* path);

// The file-spec record's path widened the same way; nothing also when it has
// no terminator inside its field.
std::optional<std::wstring> widePathOf(const _FILESPEC* spec);

}  // namespace tscompound
