/*
 * Reads the options stored with a link from its Place Data table and works out a file type number
 * from them. A table passes through readBlock, which picks out the data block, and payloadOf,
 * which finds the payload inside it; the option readers then put big-endian values in host order.
 * The file interface comes from the shared support, held just while a table or record is read. A
 * table whose size cannot be read raises TS65FailedRead, which GetLinkFileType turns into 0, while
 * a malformed one is reported through the return value.
 */
#include "tsmodule/PlaceData.h"

#include "RecordFields.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/ModuleContainers.h"
#include "tsmodule/TS65Support.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

using record_fields::u16;

constexpr uint32_t kBlockStart = 10;
constexpr uint32_t kLinkTableWord = 10;
constexpr uint32_t kLinkKind = 306;
constexpr uint32_t kPlaceDataTid = 316;
constexpr int16_t kPdfLink = 8;
// The block's length is a u16, so a table's bytes past this many are never used.
constexpr uint32_t kLongestUsedTable = kBlockStart + 0xFFFF + 1;

// Empty is kept apart from Failed because GetPlaceData answers 1 for an empty table and 0 for a
// failed one.
enum class Block { Failed, Empty, Read };

// Pairs the acquire with its release, so early returns and exceptions give the support back too.
struct SupportHold {
    TS65Support* support = AcquireTS65Support();
    ~SupportHold() { ReleaseTS65Support(); }
    FSINTF& file() const { return *support->GetFSInterfaceToTS65File(); }
};

uint16_t swapped(uint16_t value) { return static_cast<uint16_t>(value << 8 | value >> 8); }

void swapU16(uint8_t* bytes, uint32_t at) { record_fields::setU16(bytes, at, swapped(u16(bytes, at))); }

void reverseU32(uint8_t* bytes, uint32_t at) { std::reverse(bytes + at, bytes + at + 4); }

// The data block of a Place Data table; `mac` tells a block of big-endian values.
Block readBlock(uint16_t tid, tsmodule::ModuleVector<uint8_t>& block, bool& mac) {
    // Cleared first, so a table that fails or is empty leaves it false.
    mac = false;
    SupportHold hold;
    RecordAddress address;
    address.tid = tid;
    uint32_t length = 0;
    if (hold.file().GetNumRecords(address, length) != 0)
        throw TS65FailedRead("Failes to retrieve size of Place Data table\n");
    if (length == 0) return Block::Empty;
    // Only a byte-stream table counts its length in bytes.
    TableInfo info;
    if (hold.file().GetTableInfo(tid, info) != 0 || info.recordSize != 1) return Block::Failed;
    address.rix = 0;
    void* records = nullptr;
    if (hold.file().GetRecords(address, std::min(length, kLongestUsedTable), records) != 0) return Block::Failed;
    // Frees the records on every way out from here, including a failed allocation of the block.
    struct Held {
        void* bytes;
        ~Held() { tsmodule::freeBlock(bytes); }
    } held{records};
    const auto* table = static_cast<const uint8_t*>(records);
    // The length test has to come first: it keeps the word at 8 within the bytes that were read.
    if (length < kBlockStart || u16(table, 8) != 0) return Block::Failed;
    // The length may have been stored in the other byte order: the larger
    // reading wins only when it fits in the table.
    const uint16_t stored = u16(table, 6);
    // In a 38-byte table that stores 0x1C00, the readings are 7168 and 28. The larger exceeds 38 -
    // 11 = 27, so 28 is taken, which just fits after the ten-byte head. Testing for 11 bytes first
    // keeps the unsigned subtraction from wrapping.
    const uint32_t larger = std::max(stored, swapped(stored));
    const uint32_t smaller = std::min(stored, swapped(stored));
    const uint32_t blockLength = length >= 11 && larger <= length - 11 ? larger : smaller;
    if (blockLength > length - kBlockStart) return Block::Failed;
    try {
        block.assign(table + kBlockStart, table + kBlockStart + blockLength);
    } catch (const FailedAllocation&) {
        throw FailedAllocation("Allocation failed when allocating buffer to read in the Pdf Pref data");
    }
    // The tag fills bytes 2 to 4, so a block under five bytes cannot carry it.
    mac = blockLength >= 5 && std::memcmp(block.data() + 2, "MAC", 3) == 0;
    return Block::Read;
}

// The payload whose offset and length the block holds at `field`, or null
// when it does not lie inside the block.
const uint8_t* payloadOf(tsmodule::ModuleVector<uint8_t>& block, bool mac, uint32_t field, uint32_t& length) {
    if (block.size() < field + 4) return nullptr;
    // The two words are swapped inside the block itself, so a second call for the same field would
    // turn them back. The payload's own values are left as stored.
    if (mac) {
        swapU16(block.data(), field);
        swapU16(block.data(), field + 2);
    }
    const uint32_t offset = u16(block.data(), field);
    length = u16(block.data(), field + 2);
    // Offset is compared first so that the subtraction cannot wrap. In a 28-byte block, offset 16
    // with length 12 ends exactly at the end and passes.
    if (offset > block.size() || length > block.size() - offset) return nullptr;
    return block.data() + offset;
}

// 0 failed, 1 copied, 2 an empty table.
uint16_t placeData(const uint8_t* linkRecord, uint8_t* out, uint32_t expectedLength, bool& bigEndian) {
    bigEndian = false;
    tsmodule::ModuleVector<uint8_t> block;
    bool mac = false;
    const Block read = readBlock(u16(linkRecord, kPlaceDataTid), block, mac);
    if (read != Block::Read) return read == Block::Empty ? 2 : 0;
    uint32_t length = 0;
    const uint8_t* payload = payloadOf(block, mac, 12, length);
    // Set before the length check, so the flag can be true even when the answer is 0.
    bigEndian = mac;
    // An exact match is required because the copy fills the caller's buffer with that many bytes;
    // on a mismatch the buffer is left alone.
    if (payload == nullptr || length != expectedLength) return 0;
    std::memcpy(out, payload, length);
    return 1;
}

// A copy of the link record `rid`.
tsmodule::ModuleVector<uint8_t> linkRecord(uint32_t rid) {
    SupportHold hold;
    RecordAddress address;
    address.tid = hold.support->GetPublicationWord(kLinkTableWord);
    address.rid = rid;
    void* record = nullptr;
    if (hold.file().GetRecord(address, record) != 0 || record == nullptr)
        throw TS65FailedRead("Failed to get the Link record");
    // Copied while the support is still held, so the result does not depend on the file
    // interface's record memory.
    const auto* bytes = static_cast<const uint8_t*>(record);
    return tsmodule::ModuleVector<uint8_t>(bytes, bytes + kLinkRecordSize);
}

// The caller owns the block returned and frees it with tsmodule::freeBlock. Null stands for a
// failed read and for an empty table alike.
uint8_t* optionsOf(const tsmodule::ModuleVector<uint8_t>& link, uint32_t size, bool& bigEndian) {
    struct Held {
        uint8_t* bytes;
        ~Held() { tsmodule::freeBlock(bytes); }
    } options{static_cast<uint8_t*>(tsmodule::allocateOrThrow(size, "Failed to hold the link options"))};
    std::memset(options.bytes, 0, size);
    // A table that cannot be read raises through here without losing the block.
    if (placeData(link.data(), options.bytes, size, bigEndian) != 1) return nullptr;
    // Clearing the guard's pointer passes the block on instead of freeing it.
    return std::exchange(options.bytes, nullptr);
}

struct CodeNumber {
    uint32_t code;
    uint32_t number;
};

// Codes hold their first character in the top byte and must match in all four, so 'JPEG' and 'JPG'
// with a zero byte need an entry each.
constexpr CodeNumber kCodeNumbers[] = {
    {0x2E504344, 12}, {0x43474D20, 11}, {0x43474D49, 11}, {0x2E2E4354, 13}, {0x574D4649, 1},
    {0x38425053, 14}, {0x494D5750, 15}, {0x4A504547, 4},  {0x4A504700, 4},  {0x2E504E47, 7},
    {0x2E424D50, 6},  {0x2E474946, 5},  {0x54494646, 9},  {0x54494600, 9},  {0x2E504358, 10},
    {0x2E414946, 17}, {0x50444620, 2},  {0x45505346, 2},  {0x2E616900, 2},
};

struct FilterNumber {
    std::string_view name;
    uint32_t number;
};

constexpr FilterNumber kFilterNumbers[] = {{"CGMIMP.", 11}, {"WMFIMP.", 1}, {"TEKIMP.", 16}};

constexpr uint32_t kLinkTypeMaximum = 16;

uint32_t numberOfCode(uint32_t code) {
    for (const auto& entry : kCodeNumbers)
        if (entry.code == code) return entry.number;
    return 0;
}

uint32_t numberOfFilter(const uint8_t* name, uint32_t length) {
    const auto* text = reinterpret_cast<const char*>(name);
    // The name ends at a zero byte or at the payload's end, whichever comes first, so it needs no
    // terminator.
    const std::string_view filter(text, strnlen(text, length));
    for (const auto& entry : kFilterNumbers)
        if (entry.name == filter) return entry.number;
    return 0;
}

uint32_t linkFileType(uint16_t tid) {
    tsmodule::ModuleVector<uint8_t> block;
    bool mac = false;
    if (readBlock(tid, block, mac) != Block::Read) return 0;
    uint32_t length = 0;
    const uint8_t* payload = payloadOf(block, mac, 8, length);
    // The fields of a longer payload or one without its kind are not there.
    if (payload == nullptr || length > kLinkTypeMaximum || length < 4) return 0;
    // payloadOf swapped the block's words but not the payload, so the kind is swapped here. The
    // code below is built byte by byte and reads the same on both platforms.
    const uint16_t kind = mac ? swapped(u16(payload, 2)) : u16(payload, 2);
    if ((kind == 2 || kind == 3) && length >= 8)
        return numberOfCode(uint32_t{payload[4]} << 24 | uint32_t{payload[5]} << 16 | uint32_t{payload[6]} << 8 |
                            payload[7]);
    if (kind == 1) return numberOfFilter(payload + 4, length - 4);
    return 0;
}

}  // namespace

uint16_t GetPlaceData(const uint8_t* linkRecord, uint8_t* out, uint32_t expectedLength, bool& bigEndian) {
    // Both "copied" and "empty table" become 1, so an answer of 1 does not prove that `out` was
    // written.
    return placeData(linkRecord, out, expectedLength, bigEndian) != 0 ? 1 : 0;
}

uint8_t* GetQTLinkData(uint32_t rid) {
    const auto link = linkRecord(rid);
    bool bigEndian = false;
    uint8_t* options = optionsOf(link, kQTLinkDataSize, bigEndian);
    if (options == nullptr) return nullptr;
    // Thirteen bytes cover the twelve characters and their closing zero.
    if (std::memcmp(options, "QTF071395WIN", 13) != 0 && std::memcmp(options, "QTF071395MAC", 13) != 0) {
        tsmodule::freeBlock(options);
        return nullptr;
    }
    // The block's tag decides this, not the WIN or MAC in the mark.
    if (bigEndian) {
        reverseU32(options, 18);
        reverseU32(options, 22);
    }
    return options;
}

uint8_t* GetPdfLinkData(uint32_t rid) {
    const auto link = linkRecord(rid);
    if (record_fields::s16(link.data(), kLinkKind) != kPdfLink) return nullptr;
    bool bigEndian = false;
    uint8_t* options = optionsOf(link, kPdfLinkDataSize, bigEndian);
    if (options == nullptr || !bigEndian) return options;
    // The flags at 2 are left out because they need reordering as well as swapping.
    for (const uint32_t at : {0u, 4u, 6u, 8u}) swapU16(options, at);
    // The flags came in the other platform's bit order as well: its top
    // three bits are the first three here, reversed.
    const uint16_t flags = swapped(u16(options, 2));
    // Flags 0xA001 give 0x000D: bit 0 moves to bit 3, bit 15 to bit 0 and bit 13 to bit 2.
    const uint16_t reordered = static_cast<uint16_t>((flags & 0x1FFF) << 3 | (flags >> 15 & 1) |
                                                     (flags >> 14 & 1) << 1 | (flags >> 13 & 1) << 2);
    record_fields::setU16(options, 2, reordered);
    return options;
}

uint32_t GetLinkFileType(uint16_t placeDataTid, uint16_t kind) {
    // These kinds are answered before the TID is looked at, so they need no Place Data table.
    if (kind == 8 || kind == 9) return 3;
    if (kind == 15) return 8;
    if (placeDataTid == 0xFFFF) return 0;
    try {
        return linkFileType(placeDataTid);
    } catch (const Exception&) {
        return 0;
    }
}
