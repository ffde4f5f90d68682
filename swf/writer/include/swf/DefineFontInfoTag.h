#pragma once

#include "swf/SwfCodeTable.h"
#include "swf/SwfTag.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

class DefineFontTag;

// DefineFontInfo: the name, style flags and code table of a version-1 font.
class DefineFontInfoTag : public SwfDefinitionTag {
public:
    static constexpr uint8_t kSmallText = 0x20;
    static constexpr uint8_t kShiftJis = 0x10;
    static constexpr uint8_t kAnsi = 0x08;
    static constexpr uint8_t kItalic = 0x04;
    static constexpr uint8_t kBold = 0x02;
    static constexpr uint8_t kWideCodes = 0x01;

    // Keeps `length` bytes (at most 255) as the name.
    void SetName(const uint8_t* bytes, uint32_t length);
    SwfCodeTable& SetCodeTable(uint16_t count, bool wideCodes);
    virtual void SetLanguageCode(uint8_t) {}
    void Write(SwfBitWriter& writer) override;

    const DefineFontTag* font = nullptr;
    uint8_t nameLength = 0;
    std::vector<uint8_t> name;
    uint8_t flags = 0;
    std::unique_ptr<SwfCodeTable> codeTable;

protected:
    virtual void writeLanguageCode(SwfBitWriter&) {}
};

// DefineFontInfo2: a language code after the flags.
class DefineFontInfo2Tag : public DefineFontInfoTag {
public:
    void SetLanguageCode(uint8_t code) override { languageCode = code; }

    uint8_t languageCode = 0;

protected:
    void writeLanguageCode(SwfBitWriter& writer) override;
};

}  // namespace swf
