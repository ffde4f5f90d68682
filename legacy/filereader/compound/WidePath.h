#pragma once

#include <brkvm/FileSpec.h>

#include <optional>
#include <string>

namespace tscompound {

// The file-spec record's path widened from the system code page for the
// structured-storage calls; nothing when it has no terminator inside its
// field or does not fit 260 UTF-16 units.
std::optional<std::wstring> widePathOf(const _FILESPEC* spec);

}  // namespace tscompound
