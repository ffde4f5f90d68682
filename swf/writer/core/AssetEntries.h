#pragma once

#include "swf/OutOfMemory.h"
#include "swf/SwfAssetEntry.h"
#include "swf/SwfBitWriter.h"

#include <string_view>
#include <vector>

namespace swf {

// Appends a copy of (id, name); the list is unchanged when memory runs out.
inline void AppendAssetEntry(std::vector<SwfAssetEntry>& entries, uint16_t id, std::string_view name,
                             const void* source) {
    ReportingOutOfMemory(source, [&] {
        SwfAssetEntry entry;
        entry.characterId = id;
        entry.name = name;
        entries.push_back(std::move(entry));
    });
}

inline void WriteAssetEntry(SwfBitWriter& writer, SwfAssetEntry& entry) {
    writer.WriteU16(entry.characterId);
    entry.name.Write(writer);
}

}  // namespace swf
