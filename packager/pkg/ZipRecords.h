/*
 * Turns zip headers, end records, extra-field blocks and data descriptors into structs and back
 * into bytes. PackedRecord hands a FieldReader or FieldWriter to the derived record's Fields(),
 * and that visitor moves through the buffer one field per call, so the order of calls there is the
 * order on disk. The data descriptor stays outside this base because its length depends on a flag.
 * FieldCounter makes the same walks at compile time and stops the build when a walk no longer has
 * the expected length. Names, extra data and comments appear here only as length fields; the code
 * using the records moves those bytes itself.
 */
#pragma once

#include "ByteOrder.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The fixed parts of the zip container's records. Each record lists its fields once in Fields(), which
// both the reader and the writer walk, so the byte layout cannot drift between the two directions.
namespace pkg::zip {

// Signatures are stored low byte first like other numbers, so 0x04034b50 appears in a file as 50
// 4B 03 04, which begins with the letters "PK".
constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr uint32_t kEndOfCentralDirSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kDataDescriptorSignature = 0x08074b50;

// Ids that open an extra-field block. These three get special handling when an entry's extra field
// is written; blocks with other ids are copied through.
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr uint16_t kMacExtraId = 0x2705;
constexpr uint16_t kUnicodePathExtraId = 0x7075;
// Zip versions are written times ten: 20 stands for 2.0 and 45 for 4.5, the version that brought
// Zip64.
constexpr uint16_t kVersionDefault = 20;
constexpr uint16_t kVersionZip64 = 45;
// Besides being plain upper limits, these all-ones values act as markers: a narrow field holding
// one says that the real number is in a Zip64 record or block.
constexpr uint32_t kMax32 = 0xFFFFFFFFu;
constexpr uint16_t kMax16 = 0xFFFF;
// Bit masks for the flags field, for bits 0, 3 and 11, to be tested and set with & and |.
constexpr uint16_t kFlagEncrypted = 1;
constexpr uint16_t kFlagDataDescriptor = 8;
constexpr uint16_t kFlagUtf8Name = 0x800;

// Record must derive from PackedRecord<Record> and supply kSize and Fields(); the static_cast to
// Record is valid only then. No virtual call is involved.
template <typename Record>
struct PackedRecord {
    // The length of bytes is not checked, so the container must hold at least Record::kSize bytes.
    template <typename Bytes>
    void FromBytes(const Bytes& bytes) {
        FromData(bytes.data());
    }
    // Reads Record::kSize bytes.
    void FromData(const uint8_t* data) {
        // The walk overwrites every listed field, the signature default included. A wrong
        // signature is not reported here, so callers compare it after reading.
        FieldReader reader(data);
        static_cast<Record*>(this)->Fields(reader);
    }
    auto ToBytes() const {
        std::array<uint8_t, Record::kSize> bytes{};
        FieldWriter writer(bytes.data());
        // Fields() is not const because the reader fills the members through it. Casting const
        // away is sound only while the writer leaves the visited fields unchanged.
        const_cast<Record*>(static_cast<const Record*>(this))->Fields(writer);
        return bytes;
    }
};

// The 30 bytes are 4 for the signature, 10 for five short fields, 12 for CRC and sizes, and 4 for
// the two lengths. The name and the extra field follow in the file.
struct ZpLocalFileHeader : PackedRecord<ZpLocalFileHeader> {
    static constexpr size_t kSize = 30;
    uint32_t signature = kLocalHeaderSignature;
    uint16_t versionNeeded = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        // The comma operator runs its operands from left to right, so the visitor is sure to see
        // the fields in this order. Function arguments would give no such promise.
        f(signature), f(versionNeeded), f(flags), f(method), f(time), f(date), f(crc), f(compressedSize),
            f(uncompressedSize), f(nameLength), f(extraLength);
    }
    // The time is the low half of the stamp and the date the high half: 0x585D5020, which is 29
    // February 2024 at 10:01:00, gives time 0x5020 and date 0x585D.
    void SetDateTime(uint32_t dosStamp) {
        time = static_cast<uint16_t>(dosStamp);
        date = static_cast<uint16_t>(dosStamp >> 16);
    }
    static bool IsSignature(uint32_t value) { return value == kLocalHeaderSignature; }
};

struct ZpCentralDirHeader : PackedRecord<ZpCentralDirHeader> {
    static constexpr size_t kSize = 46;
    uint32_t signature = kCentralHeaderSignature;
    uint16_t versionMadeBy = 0;
    uint16_t versionNeeded = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t crc = 0;
    // The two sizes and localHeaderOffset hold kMax32 when the value is too large for them; the
    // entry's Zip64 extra block then carries it in eight bytes.
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
    uint16_t commentLength = 0;
    uint16_t diskNumberStart = 0;
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(signature), f(versionMadeBy), f(versionNeeded), f(flags), f(method), f(time), f(date), f(crc),
            f(compressedSize), f(uncompressedSize), f(nameLength), f(extraLength), f(commentLength),
            f(diskNumberStart), f(internalAttributes), f(externalAttributes), f(localHeaderOffset);
    }
    void SetDateTime(uint32_t dosStamp) {
        time = static_cast<uint16_t>(dosStamp);
        date = static_cast<uint16_t>(dosStamp >> 16);
    }
};

struct ZpEndOfCentralDir : PackedRecord<ZpEndOfCentralDir> {
    static constexpr size_t kSize = 22;
    uint32_t signature = kEndOfCentralDirSignature;
    uint16_t diskNumber = 0;
    uint16_t centralDirDisk = 0;
    uint16_t entriesOnDisk = 0;
    uint16_t totalEntries = 0;
    uint32_t centralDirSize = 0;
    uint32_t centralDirOffset = 0;
    uint16_t commentLength = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(signature), f(diskNumber), f(centralDirDisk), f(entriesOnDisk), f(totalEntries), f(centralDirSize),
            f(centralDirOffset), f(commentLength);
    }
};

struct ZpZip64EndOfCentralDir : PackedRecord<ZpZip64EndOfCentralDir> {
    static constexpr size_t kSize = 56;
    uint32_t signature = kZip64EndSignature;
    uint64_t recordSize = 0;
    uint16_t versionMadeBy = 0;
    uint16_t versionNeeded = 0;
    uint32_t diskNumber = 0;
    uint32_t centralDirDisk = 0;
    uint64_t entriesOnDisk = 0;
    uint64_t totalEntries = 0;
    uint64_t centralDirSize = 0;
    uint64_t centralDirOffset = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(signature), f(recordSize), f(versionMadeBy), f(versionNeeded), f(diskNumber), f(centralDirDisk),
            f(entriesOnDisk), f(totalEntries), f(centralDirSize), f(centralDirOffset);
    }
    // Widens the 16- and 32-bit fields of the end record; the writer then stores the full values.
    void FillFrom(const ZpEndOfCentralDir& end) {
        // The size stated in the record leaves out the 4-byte signature and this 8-byte field
        // itself: 56 - 12 = 44.
        recordSize = kSize - 12;
        versionMadeBy = kVersionZip64;
        versionNeeded = 0;
        diskNumber = 0;
        centralDirDisk = 0;
        entriesOnDisk = end.entriesOnDisk;
        totalEntries = end.totalEntries;
        centralDirSize = end.centralDirSize;
        centralDirOffset = end.centralDirOffset;
    }
};

struct ZpZip64EndLocator : PackedRecord<ZpZip64EndLocator> {
    static constexpr size_t kSize = 20;
    uint32_t signature = kZip64LocatorSignature;
    uint32_t zip64EndDisk = 0;
    // Counted from the start of the file; the reader seeks straight to it.
    uint64_t zip64EndOffset = 0;
    uint32_t totalDisks = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(signature), f(zip64EndDisk), f(zip64EndOffset), f(totalDisks);
    }
};

struct ZpExtraFieldHeader : PackedRecord<ZpExtraFieldHeader> {
    static constexpr size_t kSize = 4;
    uint16_t id = 0;
    uint16_t dataSize = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(id), f(dataSize);
    }
};

// The Zip64 block of a local header: both sizes, uncompressed first.
struct ZpZip64Extra : PackedRecord<ZpZip64Extra> {
    // Four header bytes plus two sizes of eight. Both sizes are present here whatever their
    // values, unlike in a central header's block, which holds just the values that overflowed.
    static constexpr size_t kSize = 20;
    uint16_t id = kZip64ExtraId;
    uint16_t dataSize = 16;
    uint64_t uncompressedSize = 0;
    uint64_t compressedSize = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(id), f(dataSize), f(uncompressedSize), f(compressedSize);
    }
};

// The short Macintosh block: "ZPIT", then file type and creator as they appear in the file.
struct ZpMacExtra : PackedRecord<ZpMacExtra> {
    static constexpr size_t kSize = 16;
    static constexpr std::array<uint8_t, 4> kTag = {'Z', 'P', 'I', 'T'};
    uint16_t id = kMacExtraId;
    // Block sizes do not count the id and size fields, so this is 16 - 4 = 12: the tag's four
    // bytes and eight for type and creator.
    uint16_t dataSize = kSize - ZpExtraFieldHeader::kSize;
    std::array<uint8_t, 4> tag = kTag;
    std::array<uint8_t, 8> typeAndCreator{};

    template <typename F>
    constexpr void Fields(F& f) {
        f(id), f(dataSize), f(tag), f(typeAndCreator);
    }
    // Written out because a defaulted comparison would also have to compare the PackedRecord base,
    // which has no operator==, and would therefore be deleted.
    bool operator==(const ZpMacExtra& other) const {
        return id == other.id && dataSize == other.dataSize && tag == other.tag &&
               typeAndCreator == other.typeAndCreator;
    }
};

// Data descriptor: 16 bytes, or 24 when the local header carries Zip64 sizes.
struct ZpDataDescriptor {
    static constexpr size_t kSize = 16;
    static constexpr size_t kZip64Size = 24;
    uint32_t signature = kDataDescriptorSignature;
    uint32_t crc = 0;
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
    bool zip64 = false;  // which of the two layouts; not a field of its own

    template <typename F>
    constexpr void Fields(F& f) {
        f(signature), f(crc);
        // After 8 bytes of signature and CRC come two sizes of 8 bytes, 24 in all, or two of 4
        // bytes, 16 in all.
        if (zip64) {
            f(compressedSize), f(uncompressedSize);
        } else {
            // As32 gives a 64-bit member a four-byte field, which lets one struct serve both
            // layouts. A size above kMax32 does not fit this one and needs zip64 set.
            f(As32{compressedSize}), f(As32{uncompressedSize});
        }
    }
    size_t Size() const { return zip64 ? kZip64Size : kSize; }
    // Reads Size() bytes: the layout `zip64` says.
    void FromData(const uint8_t* data) {
        // zip64 must be set before the call: the walk picks its layout by it, and nothing in the
        // record's bytes tells the two apart.
        FieldReader reader(data);
        Fields(reader);
    }
    // The first Size() bytes are the record.
    std::array<uint8_t, kZip64Size> ToBytes() const {
        // The array has the larger size in both cases. In the short layout its last 8 bytes stay
        // zero and are no part of the record, so callers write Size() bytes, not the whole array.
        std::array<uint8_t, kZip64Size> bytes{};
        FieldWriter writer(bytes.data());
        const_cast<ZpDataDescriptor*>(this)->Fields(writer);
        return bytes;
    }
    // zip64 takes part in the comparison, so equal sizes in different layouts do not compare
    // equal.
    bool operator==(const ZpDataDescriptor&) const = default;
};

// Pins each record's field walk to its size on disk.
struct FieldCounter {
    // Overload choice by field type gives the width, so changing a member's type changes the
    // count. A field type without an overload here does not compile.
    size_t bytes = 0;
    constexpr void operator()(const uint16_t&) { bytes += 2; }
    constexpr void operator()(const uint32_t&) { bytes += 4; }
    constexpr void operator()(const uint64_t&) { bytes += 8; }
    constexpr void operator()(As32) { bytes += 4; }
    template <size_t N>
    constexpr void operator()(const std::array<uint8_t, N>&) {
        bytes += N;
    }
};
template <typename Record>
constexpr size_t FieldBytes(Record record = {}) {
    FieldCounter counter;
    record.Fields(counter);
    return counter.bytes;
}
// ToBytes() sizes its buffer by kSize while the walk decides how much is written, so the two must
// agree. Adding a field means changing kSize and the number here together.
static_assert(FieldBytes<ZpLocalFileHeader>() == 30);
static_assert(FieldBytes<ZpCentralDirHeader>() == 46);
static_assert(FieldBytes<ZpEndOfCentralDir>() == 22);
static_assert(FieldBytes<ZpZip64EndOfCentralDir>() == 56);
static_assert(FieldBytes<ZpZip64EndLocator>() == 20);
static_assert(FieldBytes<ZpExtraFieldHeader>() == 4);
static_assert(FieldBytes<ZpZip64Extra>() == 20);
static_assert(FieldBytes<ZpMacExtra>() == ZpMacExtra::kSize);
// Both layouts are checked, since a default descriptor would only ever walk the short branch.
static_assert(FieldBytes(ZpDataDescriptor{}) == ZpDataDescriptor::kSize);
static_assert(FieldBytes(ZpDataDescriptor{.zip64 = true}) == ZpDataDescriptor::kZip64Size);

// True when a 64-bit value cannot sit in a 32-bit field of the classic records.
inline bool NeedsZip64(uint64_t value) { return value >= kMax32; }

}  // namespace pkg::zip
