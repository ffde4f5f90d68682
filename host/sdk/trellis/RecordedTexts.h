#pragma once

// A record of texts the stand-in keeps for tests, and the copy of one entry
// the host-only exports hand out.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace trellis {

// Copies the entry at the index, cut to fit and ended by a null; its full
// length, or -1 for an index the record does not hold.
inline std::int32_t copyRecorded(const std::vector<std::wstring>& record, std::int32_t index, wchar_t* buffer,
                                 std::int32_t capacity) {
    if (index < 0 || static_cast<std::size_t>(index) >= record.size()) return -1;
    const std::wstring& entry = record[static_cast<std::size_t>(index)];
    if (buffer && capacity > 0) {
        const std::size_t count = std::min(entry.size(), static_cast<std::size_t>(capacity - 1));
        std::wmemcpy(buffer, entry.data(), count);
        buffer[count] = L'\0';
    }
    return static_cast<std::int32_t>(entry.size());
}

}  // namespace trellis
