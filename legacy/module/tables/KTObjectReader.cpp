/*
 * Makes the first pass over a table stream: it walks the counted records, keeps formats, strokes,
 * colours, tints, gridlines and totals, then reads the font table. readDefinitions drives the loop
 * and readRecord dispatches on the record code. Formats, cell formats and colours are keyed by
 * record index, counted from 1, so the index must advance exactly as the stream counts. Stroke,
 * direction and colour definition carry over from one record to later ones, so the order of
 * records matters. At the end the reader is placed on the first ColumnExtra record, where the
 * second pass begins.
 */
#include "kttables/KTObjectReader.h"

#include "kttables/KTCellText.h"
#include "kttables/KTStreamReader.h"

#include <cstring>

namespace kttables {

namespace {

constexpr char kDefaultBackground[] = "Tolvo Table 3 Default Background";
// A gridline list past this many entries is damage: no table has that many
// cell edges, and each assignment record could otherwise add 65535.
constexpr uint32_t kMaxGridlines = 1u << 20;

// Record 69's property codes and where each patches the format copy.
void patchFormat(KTFormat& format, const uint8_t* entry) {
    // An entry holds its property code at 2 and a typed value at 4, whose first byte is the type.
    // Cases 17, 27 and 31 copy type and value together; the other listed codes take the bare value
    // after the type byte.
    const uint8_t* value = entry + 5;
    switch (leU16(entry, 2)) {
    case 2:
        std::memcpy(format.bytes + 6, value, 2);
        return;
    case 3:
        std::memcpy(format.bytes + 8, value, 2);
        return;
    case 5:
        std::memcpy(format.bytes + 10, value, 4);
        return;
    case 6:
        format.bytes[18] = value[0];
        return;
    case 8:
        std::memcpy(format.bytes + 21, value, 4);
        return;
    case 17:
        std::memcpy(format.bytes + 47, entry + 4, kTypedValueSize);
        return;
    case 27:
        std::memcpy(format.bytes + 94, entry + 4, kTypedValueSize);
        return;
    case 31:
        std::memcpy(format.bytes + 109, entry + 4, kTypedValueSize);
        return;
    case 46:
        std::memcpy(format.bytes + 166, value, 2);
        return;
    default:
        return;
    }
}

// A u32 at `at` of the body and the rest of it, then the trailing block.
bool readBodyValue(KTStreamReader& reader, const KTRecordHeader& header, uint32_t at, uint32_t& value) {
    return reader.skip(at) && reader.u32(value) && reader.skipRest(header.length, at + 4) &&
           reader.skipTrailingBlock();
}

}  // namespace

bool KTObjectReader::readDefinitions(KTStreamReader& reader) {
    if (!reader.readHeader()) return false;
    recordCount = reader.recordCount();
    KTRecordHeader pending;
    bool hasPending = false;
    // Cleared when a record breaks off, because the place of the font table is then unknown.
    bool whole = true;
    for (uint32_t index = 1; index <= recordCount; ++index) {
        KTRecordHeader header = pending;
        if (!hasPending && !reader.recordHeader(header)) {
            whole = false;
            break;
        }
        // Cleared before the call, as a second 63 in a row can hand over another header.
        hasPending = false;
        if (!readRecord(reader, header, index, pending, hasPending)) {
            whole = false;
            break;
        }
    }
    // A 63 counted last may have read the header of a record past the count;
    // the font table starts at that header.
    if (hasPending) reader.seek(pending.start);
    if (whole) readFontTable(reader);
    // Definitions already read stay in place even when this returns false.
    if (!hasColumnExtra) return false;
    reader.seek(secondPassStart);
    return true;
}

bool KTObjectReader::readRecord(KTStreamReader& reader, const KTRecordHeader& header, uint32_t& index,
                                KTRecordHeader& pending, bool& hasPending) {
    switch (static_cast<KTRecordCode>(header.code)) {
    case KTRecordCode::Format: {
        KTFormat format;
        if (!reader.skip(2) || !reader.readFormat(format)) return false;
        formats.emplace(index, format);
        return reader.skipRest(header.length, 2 + kFormatSize);
    }
    case KTRecordCode::Cell:
        // The text follows the body outside header.length, so it has to be walked here as well to
        // reach the next record.
        return reader.skip(header.length) && readCellText(reader, nullptr);
    case KTRecordCode::CellFormat: {
        KTCellFormat format;
        if (!reader.skip(2) || !reader.readCellFormat(format)) return false;
        cellFormats.emplace(index, format);
        return reader.skipRest(header.length, 2 + kCellFormatSize);
    }
    case KTRecordCode::Stroke: {
        KTStrokeRecord stroke;
        if (!reader.skip(2) || !reader.readStroke(stroke)) return false;
        // Weightless strokes share key 0, and emplace keeps the first.
        strokes.emplace(stroke.weight() == 0 ? 0 : index, stroke);
        return reader.skip(kStrokeBodySize - 2 - kStrokeSize);
    }
    case KTRecordCode::Column:
        ++columns;
        return reader.skip(header.length) && reader.skipTrailingBlock();
    case KTRecordCode::ColumnExtra:
        // The second pass starts at the first; a second one only sets the extra.
        if (!hasColumnExtra) secondPassStart = header.start;
        hasColumnExtra = true;
        return readBodyValue(reader, header, 8, columnExtra);
    case KTRecordCode::Row:
        ++rows;
        return reader.skip(header.length) && reader.skipTrailingBlock();
    case KTRecordCode::RowExtra:
        return readBodyValue(reader, header, 8, rowExtra);
    case KTRecordCode::GridlineStroke:
        // The key lasts until another of these records or an assignment that resets it.
        return reader.skip(22) && reader.u32(gridlineStroke_) && reader.skip(kGridlineStrokeBodySize - 26);
    case KTRecordCode::ColourValues: {
        KTColourValues values;
        if (!reader.readColourValues(values)) return false;
        // Values with no definition read before them are dropped.
        if (!hasColourDefinition_) return true;
        // The key is the definition's index, the record just before: values at index 5 belong to
        // colour 4.
        const uint32_t key = index - 1;
        if (colourDefinition_.tintFlag() != 0) {
            if (colourDefinition_.baseColourKey() != 0)
                tints.emplace(key, KTTint{values.values[8], colourDefinition_.baseColourKey()});
            return true;
        }
        const uint32_t nameLength = colourDefinition_.nameLength();
        // sizeof counts the closing zero, so the length compared is 32, and memcmp runs only on a
        // name of that length.
        if (nameLength == sizeof kDefaultBackground - 1 &&
            std::memcmp(colourDefinition_.name(), kDefaultBackground, nameLength) == 0)
            return true;
        colours.push_back(KTColourEntry{key, colourDefinition_, values});
        return true;
    }
    case KTRecordCode::DerivedFormat: {
        const bool read = readDerivedFormat(reader, header, index, pending, hasPending);
        // The 69 was consumed too and holds an index of its own, so a 63 at index 3 puts the next
        // record at 5. With a header pending, the loop's own step is enough.
        if (!hasPending) ++index;
        return read;
    }
    case KTRecordCode::HorizontalGridlines:
    case KTRecordCode::VerticalGridlines:
        // Stays in force for the assignments that follow.
        direction_ = header.code == uint16_t(KTRecordCode::HorizontalGridlines)
                         ? KTGridlineDirection::Horizontal
                         : KTGridlineDirection::Vertical;
        return reader.skip(header.length) && reader.skipTrailingBlock();
    case KTRecordCode::GridlineAssignment:
        return readGridlineAssignment(reader);
    case KTRecordCode::ColourDefinition:
        hasColourDefinition_ = reader.readColourDefinition(colourDefinition_);
        return hasColourDefinition_;
    default:
        return reader.skip(header.length) && (!hasTrailingBlock(header.code) || reader.skipTrailingBlock());
    }
}

// Record 63 names the format it derives from; the 69 after it lists the
// properties that differ. A 63 without its 69 derives nothing, and the header
// read in its place is the next record's.
bool KTObjectReader::readDerivedFormat(KTStreamReader& reader, const KTRecordHeader& header, uint32_t index,
                                       KTRecordHeader& next, bool& nextIsPending) {
    uint32_t baseKey = 0;
    // 2 bytes and the 4-byte key are already read, hence 6.
    if (!reader.skip(2) || !reader.u32(baseKey) || !reader.skipRest(header.length, 6)) return false;
    if (!reader.recordHeader(next)) return false;
    if (next.code != uint16_t(KTRecordCode::DerivedFormatPatch)) {
        nextIsPending = true;
        return true;
    }
    // An undefined base derives from a zeroed format.
    KTFormat format;
    // Only formats read before this record can be found.
    if (const auto base = formats.find(baseKey); base != formats.end()) format = base->second;
    uint16_t entries = 0;
    uint32_t size = 0;
    if (!reader.skip(6) || !reader.u16(entries) || !reader.skip(4) || !reader.u32(size)) return false;
    for (uint16_t i = 0; i < entries; ++i) {
        uint8_t entry[kDerivedPatchEntrySize];
        if (!reader.bytes(entry, sizeof entry)) return false;
        reader.fixU16(entry, 0);
        reader.fixU16(entry, 2);
        // Fixed before patching, since patchFormat copies raw bytes into the format.
        reader.fixTypedValue(entry, 4);
        patchFormat(format, entry);
    }
    // Stored under the 63's index, not the 69's.
    formats.emplace(index, format);
    return reader.skipRest(size, uint32_t{entries} * kDerivedPatchEntrySize);
}

// Record 74: the stroke of a run of gridlines in the current direction.
bool KTObjectReader::readGridlineAssignment(KTStreamReader& reader) {
    uint8_t body[kGridlineAssignmentBodySize];
    if (!reader.bytes(body, sizeof body)) return false;
    reader.fixU32(body, 2);
    for (uint32_t at : {6u, 8u, 10u, 12u, 14u}) reader.fixU16(body, at);
    // A zero key also clears the stroke for later assignments, and does so even before a direction
    // is known.
    if (leU32(body, 2) == 0) gridlineStroke_ = 0;
    if (direction_ == KTGridlineDirection::None) return true;
    const bool horizontal = direction_ == KTGridlineDirection::Horizontal;
    auto& list = horizontal ? horizontalGridlines : verticalGridlines;
    // The range is half open and sets how many entries are appended, not where: 1 to 5 adds four,
    // and an end at or below the start adds none.
    const int32_t from = leI16(body, horizontal ? 6 : 8);
    const int32_t to = leI16(body, horizontal ? 10 : 12);
    for (int32_t value = from; value < to && list.size() < kMaxGridlines; ++value)
        list.push_back(gridlineStroke_);
    return true;
}

// After the last record: three u16, the third the number of 68-byte entries.
void KTObjectReader::readFontTable(KTStreamReader& reader) {
    uint16_t count = 0;
    if (!reader.skip(4) || !reader.u16(count)) return;
    for (uint16_t i = 0; i < count; ++i) {
        KTFontEntry font;
        // An entry cut short is dropped, and the whole ones before it are kept.
        if (!reader.bytes(font.name, kFontNameSize) || !reader.u32(font.script)) return;
        fonts.push_back(font);
    }
}

}  // namespace kttables
