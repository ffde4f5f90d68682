/*
 * Assembles publication records, link records and Place Data tables byte by byte, so that tests
 * can open them as a document in memory. A payload is wrapped first by placeBlock and then by
 * placeTable, and PictureDocument splits the result into one-byte records. The order in which
 * tables are handed over fixes their TIDs.
 */
#include "PictureTesting.h"

#include "RecordFields.h"
#include "marvosa/MVXferBytes.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace picture_testing {

namespace {

constexpr uint32_t kLinkSize = 332;

// The links come first and so get TID 1, even when there are none; the byte tables follow from TID
// 2.
std::vector<structure_testing::Records> tablesOf(const std::vector<Bytes>& links,
                                                 const std::vector<Bytes>& byteTables) {
    std::vector<structure_testing::Records> tables{links};
    for (const Bytes& bytes : byteTables) tables.push_back(byteTable(bytes));
    return tables;
}

// The value 16 is written as 10 00, or as 00 10 when big-endian.
void putWord(uint8_t* at, uint16_t value, bool bigEndian) {
    at[bigEndian ? 1 : 0] = static_cast<uint8_t>(value);
    at[bigEndian ? 0 : 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

Bytes publicationRecord() {
    Bytes publication(TS65Support::kPublicationRecordSize, 0);
    record_fields::setU16(publication.data(), 10, kLinks);
    return publication;
}

Bytes linkRecord(const Link& link) {
    Bytes record(kLinkSize + 4, 0);
    record_fields::setS16(record.data(), 306, link.kind);
    record_fields::setU16(record.data(), 312, link.dataTid);
    record_fields::setU16(record.data(), 316, link.placeDataTid);
    record_fields::setU32(record.data(), 328, link.poolObject);
    record_fields::setU32(record.data(), kLinkSize, link.rid);
    return record;
}

Bytes contentOf(MVMemXferBytes* held) {
    // Owned before the null check, so the buffer is freed on either return.
    std::unique_ptr<MVMemXferBytes> bytes(held);
    if (!bytes) return {};
    bytes->Seek(0, MVSeekFromEnd);
    Bytes content(bytes->Tell());
    bytes->Seek(0, MVSeekFromStart);
    bytes->Read(content.data(), static_cast<uint32_t>(content.size()));
    return content;
}

Bytes zerosThen(const Bytes& data) {
    Bytes bytes(512, 0);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

structure_testing::Records byteTable(const Bytes& bytes) {
    structure_testing::Records records;
    records.reserve(bytes.size());
    for (const uint8_t byte : bytes) records.push_back({byte});
    return records;
}

// A 12-byte payload makes a 28-byte block: offset 16 and length 12 at `field`, the tag at bytes 2
// to 4.
Bytes placeBlock(const Bytes& payload, uint32_t field, bool mac) {
    Bytes block(16, 0);
    const char* tag = mac ? "MAC" : "WIN";
    std::copy(tag, tag + 3, block.begin() + 2);
    putWord(block.data() + field, 16, mac);
    putWord(block.data() + field + 2, static_cast<uint16_t>(payload.size()), mac);
    block.insert(block.end(), payload.begin(), payload.end());
    return block;
}

// The word at 8 stays zero, as the reader requires; a 28-byte block stores 1C 00 at 6, or 00 1C
// when swapped.
Bytes placeTable(const Bytes& block, bool swappedLength) {
    Bytes table(10, 0);
    putWord(table.data() + 6, static_cast<uint16_t>(block.size()), swappedLength);
    table.insert(table.end(), block.begin(), block.end());
    return table;
}

PictureDocument::PictureDocument(const std::vector<Bytes>& links, const std::vector<Bytes>& byteTables)
    : document_(publicationRecord(), tablesOf(links, byteTables)) {}

}  // namespace picture_testing
