/*
 * Gathers character ids with their names ahead of Write, keeping a 16-bit count, at most 65535,
 * beside the list.
 */
#pragma once

#include "swf/SwfAssetEntry.h"
#include "swf/SwfTag.h"

#include <string_view>
#include <vector>

namespace swf {

class ExportAssetsTag : public SwfControlTag {
public:
    void AddEntry(uint16_t id, std::string_view name);
    void Write(SwfBitWriter& writer) override;

    uint16_t count = 0;
    std::vector<SwfAssetEntry> entries;
};

}  // namespace swf
