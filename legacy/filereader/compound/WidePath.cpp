#include "WidePath.h"

#include <windows.h>
#include <string.h>

namespace tscompound {

std::optional<std::wstring> widePathOf(const _FILESPEC* spec) {
    constexpr int kMaxUnits = 260;  // terminator included
    if (memchr(spec->path, 0, sizeof(spec->path)) == nullptr) return std::nullopt;
    wchar_t wide[kMaxUnits];
    const int units = MultiByteToWideChar(CP_ACP, 0, spec->path, -1, wide, kMaxUnits);
    if (units <= 0) return std::nullopt;
    return std::wstring(wide, static_cast<size_t>(units - 1));
}

}  // namespace tscompound
