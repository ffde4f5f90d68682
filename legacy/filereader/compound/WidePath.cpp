/*
 * Widens a path from the system code page into a fixed buffer, first making sure the record's
 * field holds a terminator, since the conversion reads up to one.
 */
#include "tscompound/WidePath.h"

#include <windows.h>
#include <string.h>

namespace tscompound {

std::optional<std::wstring> widePath(const char* path) {
    constexpr int kMaxUnits = 260;  // terminator included
    wchar_t wide[kMaxUnits];
    const int units = MultiByteToWideChar(CP_ACP, 0, path, -1, wide, kMaxUnits);
    if (units <= 0) return std::nullopt;
    // The count includes the terminator: "ab" gives 3 units and a string of 2.
    return std::wstring(wide, static_cast<size_t>(units - 1));
}

std::optional<std::wstring> widePathOf(const _FILESPEC* spec) {
    if (memchr(spec->path, 0, sizeof(spec->path)) == nullptr) return std::nullopt;
    return widePath(spec->path);
}

}  // namespace tscompound
