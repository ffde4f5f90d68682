/*
 * Stores a font's name, flags and character codes and writes them as a font info tag. The two tag
 * variants share one Write and differ only in the writeLanguageCode hook.
 */
#include "swf/DefineFontInfoTag.h"

#include "swf/DefineFontTag.h"
#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

#include <algorithm>

namespace swf {

void DefineFontInfoTag::SetName(const uint8_t* bytes, uint32_t length) {
    // The length goes out as a single byte, so a 300-byte name keeps its first 255.
    const uint32_t kept = std::min<uint32_t>(length, UINT8_MAX);
    ReportingOutOfMemory(this, [&] { name.assign(bytes, bytes + kept); });
    nameLength = static_cast<uint8_t>(kept);
}

SwfCodeTable& DefineFontInfoTag::SetCodeTable(uint16_t count, bool wideCodes) {
    // A second call replaces the table, so a reference from an earlier call must not be used
    // afterwards.
    codeTable = ReportingOutOfMemory(this, [&] { return std::make_unique<SwfCodeTable>(count, wideCodes); });
    return *codeTable;
}

void DefineFontInfoTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(font ? font->characterId : 0);
    writer.WriteByte(nameLength);
    writer.WriteBytes(name.data(), nameLength);
    writer.WriteByte(flags);
    writeLanguageCode(writer);
    if (codeTable) codeTable->Write(writer);
}

void DefineFontInfo2Tag::writeLanguageCode(SwfBitWriter& writer) { writer.WriteByte(languageCode); }

}  // namespace swf
