#pragma once

#include "swf/SwfAssetEntry.h"
#include "swf/SwfTag.h"

#include <string_view>
#include <vector>

namespace swf {

// Binds character ids to ActionScript 3 class names; written in ascending id order.
class SymbolClassTag : public SwfControlTag {
public:
    TagCategory Category() const override { return TagCategory::SymbolClass; }
    void AddEntry(uint16_t id, std::string_view name);
    void Write(SwfBitWriter& writer) override;

    std::vector<SwfAssetEntry> entries;
};

}  // namespace swf
