#pragma once

#include "swf/SwfTag.h"

#include <cstdint>
#include <vector>

namespace swf {

// DefineFontAlignZone as stored bytes: they carry their own tag header, so the movie writes them
// as they stand and takes the tag's length from them.
class TagFontAlignZone : public SwfDefinitionTag {
public:
    void SetZoneData(const uint8_t* bytes, uint32_t size);
    void Write(SwfBitWriter& writer) override;

    std::vector<uint8_t> zoneData;
    uint8_t hint = 1;
};

}  // namespace swf
