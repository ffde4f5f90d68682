/*
 * Collects pairs of character id and name and writes them as a 16-bit count followed by the
 * entries in ascending id order. Write sorts the stored list itself, so the order of the AddEntry
 * calls survives just among equal ids.
 */
#include "swf/SymbolClassTag.h"

#include "AssetEntries.h"
#include "swf/SwfException.h"

#include <algorithm>

namespace swf {

void SymbolClassTag::AddEntry(uint16_t id, std::string_view name) {
    AppendAssetEntry(entries, id, name, this);
}

void SymbolClassTag::Write(SwfBitWriter& writer) {
    // Checked before the size is narrowed to 16 bits; 65535 entries still go out.
    if (entries.size() > UINT16_MAX) {
        throw SwfException(SwfErrorCode::LimitExceeded, "A SymbolClass tag holds more than 65535 entries.",
                           this);
    }
    // Sorting in every write keeps the measured and the written body equal.
    std::stable_sort(entries.begin(), entries.end(), [](const SwfAssetEntry& a, const SwfAssetEntry& b) {
        return a.characterId < b.characterId;
    });
    writer.WriteU16(static_cast<uint16_t>(entries.size()));
    for (auto& entry : entries) WriteAssetEntry(writer, entry);
}

}  // namespace swf
