/*
 * Collects id and name pairs and writes them after their count.
 */
#include "swf/ExportAssetsTag.h"

#include "AssetEntries.h"

namespace swf {

void ExportAssetsTag::AddEntry(uint16_t id, std::string_view name) {
    AppendAssetEntry(entries, id, name, this);
    // Comes last, so a failed append leaves count unchanged.
    ++count;
}

void ExportAssetsTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(count);
    for (auto& entry : entries) WriteAssetEntry(writer, entry);
}

}  // namespace swf
