/*
 * Reads a cell's text, a chain of sub-records that each open with the same signature, into
 * paragraphs. readCellText walks the chain and hands the paragraph type to readParagraph. With a
 * null text the same bytes are consumed but nothing is kept, which is how the first pass gets past
 * a cell.
 */
#include "kttables/KTCellText.h"

#include "kttables/KTStreamReader.h"

namespace kttables {

namespace {

constexpr uint32_t kSubRecordSignature = 0xEEDADAEE;
constexpr uint32_t kSubRecordHeaderSize = 30;
constexpr uint32_t kParagraphHeaderSize = 44;
constexpr uint16_t kTextEnd = 0;
constexpr uint16_t kParagraph = 2;
constexpr uint16_t kSkipped = 3;

// Sub-record type 2: a 44-byte header (run count at 4, character count at 16),
// the characters in 4-byte entries, then the runs in 8-byte entries. Counts
// larger than the bytes left end the stream before anything is held.
bool readParagraph(KTStreamReader& reader, KTCellText* text) {
    uint8_t header[kParagraphHeaderSize];
    if (!reader.bytes(header, sizeof header)) return false;
    reader.fixU32(header, 4);
    reader.fixU32(header, 16);
    const uint32_t runs = leU32(header, 4);
    const uint32_t characters = leU32(header, 16);
    // Summed in 64 bits, since two 32-bit counts times 4 and 8 can pass 32 bits; 3 characters and
    // 1 run need 3 * 4 + 1 * 8 = 20 bytes.
    const uint64_t size = uint64_t{characters} * 4 + uint64_t{runs} * 8;
    if (size > reader.left()) return reader.stop();
    if (text == nullptr) return reader.skip(static_cast<uint32_t>(size));
    KTParagraph paragraph;
    paragraph.characters.reserve(characters);
    paragraph.runs.reserve(runs);
    for (uint32_t i = 0; i < characters; ++i) {
        uint16_t character = 0;
        if (!reader.u16(character) || !reader.skip(2)) return false;
        paragraph.characters.push_back(character);
    }
    for (uint32_t i = 0; i < runs; ++i) {
        KTTextRun run;
        if (!reader.u32(run.offset) || !reader.u32(run.formatKey)) return false;
        paragraph.runs.push_back(run);
    }
    text->push_back(std::move(paragraph));
    return true;
}

}  // namespace

bool readCellText(KTStreamReader& reader, KTCellText* text) {
    for (;;) {
        const uint32_t start = reader.position();
        uint8_t header[kSubRecordHeaderSize];
        if (!reader.bytes(header, sizeof header)) return false;
        // The signature's bytes, EE DA DA EE, read the same in both orders, so they need no
        // fixing.
        if (leU32(header, 0) != kSubRecordSignature) {
            // These 30 bytes belong to whatever follows the text, so they are given back for the
            // next read.
            reader.seek(start);
            return true;
        }
        reader.fixU16(header, 4);
        reader.fixU16(header, 8);
        const uint16_t type = leU16(header, 4);
        const uint16_t size = leU16(header, 8);
        if (type == kTextEnd) return true;
        if (type == kSkipped && !reader.skipRest(size, kSubRecordHeaderSize)) return false;
        if (type == kParagraph && !readParagraph(reader, text)) return false;
    }
}

}  // namespace kttables
