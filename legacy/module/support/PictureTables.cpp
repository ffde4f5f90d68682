/*
 * Reads pictures out of byte-stream tables and returns them as memory streams that the caller
 * owns, set to their start, or null when a table cannot be used. The shared readTable checks the
 * table, copies it chunk by chunk and reports the header kind and whether the data ends in 00 FF.
 * ReadPictureTableOf uses both reports to decide on cutting the tail, while ReadGraphicTable
 * follows offsets inside the table to reach the picture.
 */
#include "tsmodule/PictureTables.h"

#include "RecordFields.h"
#include "marvosa/MVXferBytes.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr uint32_t kPictureTableAt = 48;
constexpr uint32_t kPictureFileHeader = 512;
constexpr uint32_t kHeaderTestLength = 14;

using Bytes = std::unique_ptr<MVMemXferBytes>;

// Holds the support object for a scope, so that the early returns and exceptions of readTable
// release it too.
struct SupportHold {
    TS65Support* support = AcquireTS65Support();
    ~SupportHold() { ReleaseTS65Support(); }
    FSINTF& file() const { return *support->GetFSInterfaceToTS65File(); }
};

// GetRecords leaves its block to the caller; this frees each chunk at the end of its round, also
// when append throws.
struct RecordBlock {
    void* bytes = nullptr;
    ~RecordBlock() { tsmodule::freeBlock(bytes); }
    const uint8_t* data() const { return static_cast<const uint8_t*>(bytes); }
};

Bytes newBytes() {
    Bytes bytes(new (std::nothrow) MVMemXferBytes);
    ThrowIfNull(bytes.get(), "Failed to hold the picture");
    return bytes;
}

void append(MVMemXferBytes& bytes, const void* data, uint32_t count) {
    if (bytes.Write(data, count) != count) ThrowException("Failed to hold the picture");
}

// A picture table read chunk by chunk; `headerKind` tells what the first
// chunk showed.
Bytes readTable(const uint8_t* pictureRecord, uint16_t tid, uint16_t& headerKind, bool& endsWithEnd) {
    headerKind = 0;
    endsWithEnd = false;
    if (tid == 0xFFFF) return nullptr;
    SupportHold hold;
    RecordAddress address;
    address.tid = tid;
    // Only a byte-stream table counts its length in bytes.
    TableInfo info;
    if (hold.file().GetTableInfo(tid, info) != 0 || info.recordSize != 1) return nullptr;
    uint32_t length = 0;
    if (hold.file().GetNumRecords(address, length) != 0 || length == 0 || length > kPictureTableLimit)
        return nullptr;
    Bytes bytes = newBytes();
    for (uint32_t first = 0; first < length; first += kPictureChunk) {
        const uint32_t count = std::min(kPictureChunk, length - first);
        address.rix = first;
        RecordBlock chunk;
        if (hold.file().GetRecords(address, count, chunk.bytes) != 0) return nullptr;
        // The header test reads up to byte 13. A first chunk of 14 bytes or fewer is not tested
        // and so gets no file header.
        if (first == 0 && count > kHeaderTestLength) {
            headerKind = PictureHeaderKind(pictureRecord, chunk.data());
            if (headerKind != 0) {
                // Ending the still empty stream at 512 puts 512 zero bytes in front of the picture
                // data.
                bytes->Seek(kPictureFileHeader, MVSeekFromStart);
                bytes->SetEndOfStream();
            }
        }
        append(*bytes, chunk.data(), count);
        if (first + count == length)
            endsWithEnd = count >= 2 && chunk.data()[count - 2] == 0x00 && chunk.data()[count - 1] == 0xFF;
    }
    return bytes;
}

// Ends the picture at the last 0xFF among its last chunk's worth of bytes,
// unless that is the first of them.
void trimAfterEnd(MVMemXferBytes& bytes) {
    bytes.Seek(0, MVSeekFromEnd);
    const uint32_t length = bytes.Tell();
    const uint32_t tail = std::min(length, kPictureChunk);
    tsmodule::ModuleVector<uint8_t> last(tail);
    bytes.Seek(static_cast<int32_t>(length - tail), MVSeekFromStart);
    if (bytes.Read(last.data(), tail) != tail) return;
    for (uint32_t at = tail; at-- > 1;) {
        if (last[at] != 0xFF) continue;
        // The 0xFF itself is cut too: in a stream of 812 bytes with its last 0xFF at 762, the
        // first 762 bytes stay.
        bytes.Seek(static_cast<int32_t>(length - tail + at), MVSeekFromStart);
        bytes.SetEndOfStream();
        return;
    }
}

}  // namespace

// The data must hold at least 14 bytes. Of the picture record only the first byte is read, so the
// one-byte array in ReadGraphicTable is enough.
uint16_t PictureHeaderKind(const uint8_t* pictureRecord, const uint8_t* data) {
    const uint8_t kind = pictureRecord[0];
    if (kind != 9 && kind != 11 && kind != 15) return 0;
    if (data[10] == 0x11 && data[11] == 0x01) return 1;
    if (data[10] == 0x00 && data[11] == 0x11 && data[12] == 0x02 && data[13] == 0xFF) return 2;
    return 0;
}

MVMemXferBytes* ReadPictureTable(const uint8_t* pictureRecord, uint16_t tid) {
    uint16_t headerKind = 0;
    bool endsWithEnd = false;
    Bytes bytes = readTable(pictureRecord, tid, headerKind, endsWithEnd);
    if (bytes) bytes->Seek(0, MVSeekFromStart);
    return bytes.release();
}

MVMemXferBytes* ReadPictureTableOf(const uint8_t* pictureRecord) {
    uint16_t headerKind = 0;
    bool endsWithEnd = false;
    Bytes bytes = readTable(pictureRecord, record_fields::u16(pictureRecord, kPictureTableAt), headerKind, endsWithEnd);
    if (!bytes) return nullptr;
    // Only data of the second header kind is cut, and only if it does not already end in 00 FF.
    if (headerKind == 2 && !endsWithEnd) trimAfterEnd(*bytes);
    bytes->Seek(0, MVSeekFromStart);
    return bytes.release();
}

MVMemXferBytes* ReadGraphicTable(uint16_t tid) {
    uint16_t headerKind = 0;
    bool endsWithEnd = false;
    // Kind 0 matches no header, so no 512 bytes are put in front and the offsets below count from
    // the table's own start.
    static constexpr uint8_t kNoKind[1] = {0};
    Bytes table = readTable(kNoKind, tid, headerKind, endsWithEnd);
    if (!table) return nullptr;
    table->Seek(0, MVSeekFromEnd);
    const uint32_t n = table->Tell();
    if (n <= 12) return nullptr;
    tsmodule::ModuleVector<uint8_t> bytes(n);
    table->Seek(0, MVSeekFromStart);
    table->Read(bytes.data(), n);
    table.reset();
    // Every step's word must lie inside the table; positions are kept in 64
    // bits so that no offset wraps back into it.
    const uint64_t m = n - 4;
    auto wordAt = [&](uint64_t at, uint64_t& value) {
        if (at >= m) return false;
        value = record_fields::u32(bytes.data(), static_cast<uint32_t>(at));
        return true;
    };
    uint64_t word = 0;
    if (!wordAt(8, word)) return nullptr;
    // Each word is an offset added to the position so far. Words of 0, 10, 6 and 40 at 8, 16, 46
    // and 52 give p = 12, 22 and 28, and then start = 68.
    uint64_t p = word + 12;
    if (!wordAt(p + 4, word)) return nullptr;
    p += word;
    if (!wordAt(p + 24, word)) return nullptr;
    p += word;
    if (!wordAt(p + 24, word)) return nullptr;
    const uint64_t start = p + word;
    if (start >= n) return nullptr;
    Bytes picture = newBytes();
    append(*picture, bytes.data() + start, static_cast<uint32_t>(n - start));
    picture->Seek(0, MVSeekFromStart);
    return picture.release();
}
