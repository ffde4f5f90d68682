#pragma once

// Host-only: reads one of the stand-in's records, oldest entry first, through
// its pair of exports: count() entries, at(index, buffer, capacity) giving an
// entry's full length with a null buffer.
#include <cstdint>
#include <string>
#include <vector>

template <class Count, class At>
std::vector<std::wstring> TrellisRecordEntries(Count count, At at) {
    std::vector<std::wstring> entries;
    for (std::int32_t k = 0; k < count(); ++k) {
        std::wstring entry(static_cast<std::size_t>(at(k, nullptr, 0)), L'\0');
        at(k, entry.data(), static_cast<std::int32_t>(entry.size() + 1));
        entries.push_back(entry);
    }
    return entries;
}
