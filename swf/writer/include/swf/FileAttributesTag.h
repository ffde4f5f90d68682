#pragma once

#include "swf/SwfString.h"
#include "swf/SwfTag.h"

namespace swf {

class FileAttributesTag : public SwfDefinitionTag {
public:
    static constexpr uint8_t kUseNetwork = 0x01;
    static constexpr uint8_t kActionScript3 = 0x08;
    static constexpr uint8_t kHasMetadata = 0x10;

    // Keeps a copy of a non-empty text and sets kHasMetadata; an empty text changes nothing.
    void SetMetadata(std::string_view text);
    void Write(SwfBitWriter& writer) override;

    uint8_t flags = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    SwfString metadata;
};

}  // namespace swf
