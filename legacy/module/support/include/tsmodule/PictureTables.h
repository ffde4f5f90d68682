#pragma once

#include <cstdint>

class MVMemXferBytes;

// Picture data kept in the document's byte-stream tables.

inline constexpr uint32_t kPictureChunk = 20480;
inline constexpr uint32_t kPictureTableLimit = 0xC00000;

// The picture a graphic table carries behind its headers; null when the
// headers lead outside the table.
MVMemXferBytes* ReadGraphicTable(uint16_t tid);

// A picture table whole, read in chunks, with the 512-byte file header of its
// format in front when the picture record's kind needs one; null for 0xFFFF,
// an empty table, one over kPictureTableLimit bytes or a failed read.
MVMemXferBytes* ReadPictureTable(const uint8_t* pictureRecord, uint16_t tid);
// The same over the table the picture record names, with trailing bytes after
// a second-version picture's end trimmed.
MVMemXferBytes* ReadPictureTableOf(const uint8_t* pictureRecord);

// 1 or 2 for the first and second version of the picture format that a
// record of kind 9, 11 or 15 holds, by the data's bytes 10 to 13; else 0.
// `data` holds at least 14 bytes.
uint16_t PictureHeaderKind(const uint8_t* pictureRecord, const uint8_t* data);
