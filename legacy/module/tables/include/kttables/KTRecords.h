/*
 * Names the stream's record codes and sizes, and wraps the kept records as raw byte arrays whose
 * accessors decode a field at a fixed offset when asked. The arrays start zeroed, so a
 * default-constructed record answers 0 for its numeric fields. Because decoding assumes
 * little-endian bytes, an accessor for a further field is right only if the stream reader also
 * puts that field in order. Colour values differ: they are held as numbers, not as raw bytes.
 */
#pragma once

#include "byteorder/LittleEndian.h"

#include <cstdint>
#include <cstring>

// The records of a table-editor stream the reader keeps. Every numeric field is
// brought into little-endian order as it is read, so the accessors below read
// one layout whatever the stream's byte order.
namespace kttables {

enum class KTRecordCode : uint16_t {
    Format = 3,
    Cell = 6,
    CellFormat = 7,
    Stroke = 21,
    TableEnd = 24,
    Column = 26,
    ColumnExtra = 27,
    Row = 28,
    RowExtra = 29,
    GridlineStroke = 43,
    ColourValues = 46,
    DerivedFormat = 63,
    Skipped65 = 65,
    DerivedFormatPatch = 69,
    Skipped70 = 70,
    HorizontalGridlines = 72,
    VerticalGridlines = 73,
    GridlineAssignment = 74,
    ColourDefinition = 75,
};

constexpr uint32_t kStreamHeaderSize = 84;
constexpr uint32_t kRecordHeaderSize = 10;
constexpr uint32_t kTypedValueSize = 5;
constexpr uint32_t kFormatSize = 407;
constexpr uint32_t kCellFormatSize = 14;
constexpr uint32_t kStrokeSize = 14;
constexpr uint32_t kCellSize = 58;
constexpr uint32_t kColourDefinitionSize = 223;
constexpr uint32_t kColourValuesSize = 18;
constexpr uint32_t kFontNameSize = 64;
constexpr uint32_t kColourNameSize = 64;

// Bodies of a fixed length whatever their header's length says.
constexpr uint32_t kStrokeBodySize = 89;
constexpr uint32_t kGridlineStrokeBodySize = 38;
// The nine 16-bit values kept from this body take 9 * 2 = 18 bytes, which leaves 4 that must still
// be passed over to reach the next record.
constexpr uint32_t kColourValuesBodySize = 22;
constexpr uint32_t kGridlineAssignmentBodySize = 16;
constexpr uint32_t kDerivedPatchEntrySize = 9;

// Records followed, after their body, by a u32 length and that many bytes.
constexpr bool hasTrailingBlock(uint16_t code) {
    switch (static_cast<KTRecordCode>(code)) {
    case KTRecordCode::Column:
    case KTRecordCode::ColumnExtra:
    case KTRecordCode::Row:
    case KTRecordCode::RowExtra:
    case KTRecordCode::Skipped65:
    case KTRecordCode::Skipped70:
    case KTRecordCode::HorizontalGridlines:
    case KTRecordCode::VerticalGridlines:
        return true;
    // The enumeration has a fixed 16-bit underlying type, so any code from the stream can be cast
    // to it. One that is not listed lands here and counts as having no trailing block.
    default:
        return false;
    }
}

// Keeps the code and length out of the 10 header bytes. The start position lets the reader seek
// back to a header that was read but not consumed.
struct KTRecordHeader {
    uint16_t code = 0;
    uint16_t length = 0;
    // Where the header starts in the stream.
    uint32_t start = 0;
};

// Offsets are in bytes and may be odd, as 19 and 95 are below. Nothing here checks that the offset
// plus the field's width stays inside the array.
inline uint16_t leU16(const uint8_t* bytes, uint32_t at) { return byteorder::loadLE16(bytes + at); }
inline int16_t leI16(const uint8_t* bytes, uint32_t at) { return static_cast<int16_t>(leU16(bytes, at)); }
inline uint32_t leU32(const uint8_t* bytes, uint32_t at) { return byteorder::loadLE32(bytes + at); }
inline int32_t leI32(const uint8_t* bytes, uint32_t at) { return static_cast<int32_t>(leU32(bytes, at)); }
inline void putLeU16(uint8_t* bytes, uint32_t at, uint16_t value) { byteorder::storeLE16(bytes + at, value); }
inline void putLeU32(uint8_t* bytes, uint32_t at, uint32_t value) { byteorder::storeLE32(bytes + at, value); }

// A character format (records 3 and 63 with its 69).
struct KTFormat {
    uint8_t bytes[kFormatSize] = {};
    int16_t fontReference() const { return leI16(bytes, 6); }
    uint16_t styleBits() const { return leU16(bytes, 8); }
    uint32_t colourKey() const { return leU32(bytes, 10); }
    uint8_t caseAndPosition() const { return bytes[18]; }
    int16_t leadingBase() const { return leI16(bytes, 19); }
    int32_t size() const { return leI32(bytes, 21); }
    int16_t kerning() const { return leI16(bytes, 48); }
    uint8_t leadingType() const { return bytes[94]; }
    // Shares its first two bytes with leadingPoints(), so the caller must know which reading
    // applies. Bytes 78 00 01 00 (hex) from offset 95 give 120 here but 0x00010078 there.
    int16_t leadingProportion() const { return leI16(bytes, 95); }
    int32_t leadingPoints() const { return leI32(bytes, 95); }
    int32_t paragraphSpacing() const { return leI32(bytes, 110); }
    int16_t alignment() const { return leI16(bytes, 166); }
};

struct KTCellFormat {
    uint8_t bytes[kCellFormatSize] = {};
    int16_t verticalAlignment() const { return leI16(bytes, 6); }
    uint32_t colourKey() const { return leU32(bytes, 10); }
};

struct KTStrokeRecord {
    uint8_t bytes[kStrokeSize] = {};
    // In 16.16 points, so 0x10000 is a weight of 1 point.
    int32_t weight() const { return leI32(bytes, 1); }
    uint32_t colourKey() const { return leU32(bytes, 10); }
};

struct KTCellRecord {
    uint8_t bytes[kCellSize] = {};
    int16_t row() const { return leI16(bytes, 0); }
    int16_t column() const { return leI16(bytes, 2); }
    int16_t rowSpan() const { return leI16(bytes, 8); }
    int16_t columnSpan() const { return leI16(bytes, 10); }
    uint32_t cellFormatKey() const { return leU32(bytes, 16); }
    uint32_t width() const { return leU32(bytes, 40); }
    uint32_t height() const { return leU32(bytes, 44); }
    // The setters store in the same little-endian layout that width() and height() read, replacing
    // what the stream gave for the cell.
    void setWidth(uint32_t value) { putLeU32(bytes, 40, value); }
    void setHeight(uint32_t value) { putLeU32(bytes, 44, value); }
};

// Record 75's body.
struct KTColourDefinition {
    uint8_t bytes[kColourDefinitionSize] = {};
    int16_t model() const { return leI16(bytes, 2); }
    int16_t kind() const { return leI16(bytes, 8); }
    uint32_t flags() const { return leU32(bytes, 10); }
    uint32_t baseColourKey() const { return leU32(bytes, 18); }
    // The 64-byte field runs from 156 to 219, with the tint flag directly after it. A name that
    // fills the field has no terminator, so read it together with nameLength().
    const char* name() const { return reinterpret_cast<const char*>(bytes + 156); }
    // The search stops at 64, so a full field gives 64 and the tint flag's bytes are not counted
    // as part of the name.
    uint32_t nameLength() const { return static_cast<uint32_t>(strnlen(name(), kColourNameSize)); }
    uint16_t tintFlag() const { return leU16(bytes, 220); }
};

// Record 46's nine values: [1..3] red, green, blue; [4..7] cyan, magenta,
// yellow, black; [8] tint in percent.
struct KTColourValues {
    uint16_t values[9] = {};
};

}  // namespace kttables
