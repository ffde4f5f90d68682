#pragma once

#include "StructureTesting.h"

#include <cstdint>

class MVMemXferBytes;
#include <string>
#include <vector>

// Documents held in memory with a links table (TID 1) and byte-stream tables
// after it, from TID 2 on.
namespace picture_testing {

using Bytes = std::vector<uint8_t>;
enum : uint16_t { kLinks = 1, kFirstByteTable = 2 };

// A publication record naming the links table.
Bytes publicationRecord();

// A link record found by `rid` (held after its 332 bytes, where the memory
// reader looks for it).
struct Link {
    uint32_t rid = 1;
    int16_t kind = 0;
    uint16_t dataTid = 0xFFFF;
    uint16_t placeDataTid = 0xFFFF;
    uint32_t poolObject = 0xFFFFFFFF;
};
Bytes linkRecord(const Link& link);

// What a byte buffer holds, taking it; nothing for null.
Bytes contentOf(MVMemXferBytes* held);
// The bytes behind the 512 zero bytes of a picture format's file header.
Bytes zerosThen(const Bytes& data);

// A table of one-byte records.
structure_testing::Records byteTable(const Bytes& bytes);

// A data block with its payload at 16, named by the offset and length words
// at `field` (8 for the link type, 12 for the other readers); a "MAC" block
// keeps those words big-endian.
Bytes placeBlock(const Bytes& payload, uint32_t field, bool mac = false);
// A Place Data table around a block, its length stored byte-swapped when asked.
Bytes placeTable(const Bytes& block, bool swappedLength = false);

// A document of a links table and byte tables, opened on the support.
class PictureDocument {
public:
    PictureDocument(const std::vector<Bytes>& links, const std::vector<Bytes>& byteTables);
    recovery_testing::MemoryTSReader& reader() { return document_.reader(); }
    TS65Support& open() { return document_.open(); }

private:
    structure_testing::Document document_;
};

}  // namespace picture_testing
