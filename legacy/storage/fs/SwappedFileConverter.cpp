/*
 * Converts a storage file of the other byte order in two phases. The first swaps the header and
 * class descriptors in the context, then follows the saved root down through directory, index and
 * data chunks, collecting converted copies in pending_ and the extent list in extents_. The second
 * writes all of it back, header last. The order matters, since each step relies on values the
 * earlier ones have made native. A failure in the first phase leaves swapped values in the
 * context, so a second call on it would swap them back.
 */
#include "SwappedFileConverter.h"

#include "ByteSwap.h"
#include "ContextIO.h"
#include "FSContext.h"
#include "Result.h"
#include "TableDirEntry.h"
#include "brkfs/Address32.h"
#include "brkfs/FSApi.h"
#include "brkfs/TSAppID.h"
#include "brkvm/BRKVM32CJK.h"

#include <cstring>
#include <vector>

namespace brkfs {
namespace {

// Directory, index chunk, data chunk: anything deeper is a damaged file, and
// following it could loop through chunks that point back at each other.
constexpr unsigned kDeepestTree = 4;

// Goes through memcpy because an offset into packed data need not be aligned for a direct 16-bit
// access.
void swapWordAt(uint8_t* bytes, size_t offset) {
    uint16_t word;
    std::memcpy(&word, bytes + offset, 2);
    word = swap16(word);
    std::memcpy(bytes + offset, &word, 2);
}

void swapLongAt(uint8_t* bytes, size_t offset) {
    uint32_t value;
    std::memcpy(&value, bytes + offset, 4);
    value = swap32(value);
    std::memcpy(bytes + offset, &value, 4);
}

// The other order allocates a directory entry's flag bits from the top.
uint8_t nativeEntryFlags(uint8_t flags) {
    // Bits 0 to 5 move up to bits 2 to 7 and keep their order, which frees the two low bits for
    // the named flags. 0xA0 gives 0x20 << 2 = 0x80, and with InUse added 0x81.
    uint8_t native = static_cast<uint8_t>((flags & 0x3F) << 2);
    if (flags & 0x80) native |= TableDirEntry::InUse;
    if (flags & 0x40) native |= TableDirEntry::RootIsIndex;
    return native;
}

// Makes a record usable for finding its chunk. The class is a single byte and needs no swap; the
// flags and cache index describe a cache that is gone, so they are cleared instead of converted.
void convertIndexRecord(IndexRecord& record) {
    record.count = swap16(record.count);
    record.offset = swap32(record.offset);
    record.flags = 0;
    record.cacheIndex = 0;
}

}  // namespace

Result SwappedFileConverter::convert(_FILESPEC& document) {
    if (!app_.byteOrder) return FSError::NoByteOrderProc;
    StartTranslation(&document);
    // The error is held rather than returned at once so that EndTranslation runs on failure too.
    const Result error = convertAll(document);
    EndTranslation();
    return error;
}

Result SwappedFileConverter::convertAll(_FILESPEC& document) {
    convertHeader();
    // Replaces the time just swapped in the header with that of the document itself.
    context_.header.recordedTime = ContextIO::fileTime(document);
    if (auto error = convertDescriptors()) return error;
    if (auto error = convertTree(context_.header.savedRoot, 0)) return error;
    if (auto error = convertExtents()) return error;
    // The tree of the saved root is the one that was converted, so the header must stop claiming a
    // session or committed version.
    context_.header.versions &= ~(kSession | kCommitted | kClearedOnConversion);
    return writeConverted();
}

// Everything read converted: the descriptors, the chunks, the extent list and
// last the header, which makes the file one of native order.
Result SwappedFileConverter::writeConverted() {
    if (auto error = ContextIO::writeDescriptors(context_)) return error;
    for (const PendingWrite& write : pending_) {
        // The cast loses nothing, since convertTree refuses chunks above 61440 bytes.
        const auto size = static_cast<uint16_t>(write.bytes.size());
        if (auto error = Result::fromCode(FMWrite(context_.spec, write.offset, size, write.bytes.data())))
            return error;
    }
    TSFileHeader& header = context_.header;
    const auto listBytes = static_cast<uint16_t>(extents_.size() * sizeof(ExtentEntry));
    // Losing the extent list does not fail the conversion; the header then says there is none.
    // That is why the header is written after this step.
    if (!extents_.empty() && FMWrite(context_.spec, header.extentOffset, listBytes, extents_.data()) != 0) {
        header.extentCount = 0;
        header.extentOffset = 0;
    }
    if (auto error = ContextIO::writeHeader(context_)) return error;
    return Result::fromCode(FMFlush(context_.spec));
}

// Swaps fields by their offsets in TSFileHeader. Single bytes and run-time fields are left out,
// and the saved root at 44 is left to convertTree, which would undo a swap made here. The mark at
// 6 turns from 0xFF99 into 0x99FF, so once this header is on disk the file counts as native.
void SwappedFileConverter::convertHeader() {
    auto* bytes = reinterpret_cast<uint8_t*>(&context_.header);
    for (size_t offset : {6, 10, 12, 14, 16, 84, 90, 92, 98, 100, 102, 108, 110}) swapWordAt(bytes, offset);
    for (size_t offset : {22, 26, 30, 34, 86, 94, 104}) swapLongAt(bytes, offset);
    SwapBitField(&context_.header.state);
    std::memset(context_.header.runtime112, 0, sizeof context_.header.runtime112);
    context_.header.lastError = 0;
    // Handed to the application's byte-order procedure as its last argument.
    context_.header.swapArgument = 1;
}

// Has to run before convertTree, which multiplies record counts by recordSize: a size of 16 left
// unswapped would read as 4096.
Result SwappedFileConverter::convertDescriptors() {
    if (auto error = ContextIO::readDescriptors(context_)) return error;
    for (ClassDescriptor& descriptor : context_.classes) {
        SwapBitField(&descriptor.flags);
        descriptor.recordSize = swap16(descriptor.recordSize);
        descriptor.maxRecords = swap16(descriptor.maxRecords);
        descriptor.fillThreshold = swap16(descriptor.fillThreshold);
        descriptor.nextRID = swap32(descriptor.nextRID);
    }
    return FSError::None;
}

// Converts the record that names a chunk, then a copy of the chunk, descending through
// convertRecords for nested chunks. The saved root has depth 0 and the chunks its directory
// entries name have depth 1. As writes wait in pending_, a chunk named twice is read unconverted
// both times and never swapped back.
Result SwappedFileConverter::convertTree(IndexRecord& root, unsigned depth) {
    convertIndexRecord(root);
    if (root.recordClass >= context_.classes.size() || depth >= kDeepestTree) return FSError::NotStorageFile;
    const ClassDescriptor& descriptor = context_.classes[root.recordClass];
    const bool convertible =
        descriptor.flags & (ClassDescriptor::SwapOnConvert | ClassDescriptor::IndexRecords);
    // Such a chunk stays as it is on disk, but the record naming it has already been converted
    // above.
    if (!convertible || root.count == 0) return FSError::None;
    const uint32_t bytes = uint32_t{root.count} * descriptor.recordSize;
    // 700 records of 100 bytes make 70000 and are refused. Two 16-bit factors cannot overflow the
    // 32-bit product, and what passes fits the 16-bit size of a transfer.
    if (bytes > TSFileHeader::kLargestChunk) return FSError::ChunkTooLarge;
    std::vector<uint8_t> records(bytes);
    const auto size = static_cast<uint16_t>(bytes);
    if (auto error = Result::fromCode(FMRead(context_.spec, root.offset, size, records.data()))) return error;
    if (auto error = convertRecords(root.recordClass, records.data(), root.count, depth)) return error;
    pending_.push_back(PendingWrite{root.offset, std::move(records)});
    return FSError::None;
}

Result SwappedFileConverter::convertRecords(uint8_t recordClass, uint8_t* records, uint16_t count,
                                            unsigned depth) {
    if (recordClass >= kFixedClassCount) {
        if (auto error = checkApplicationShape(recordClass)) return error;
        // The application's procedure is stored as an address in an integer field and converts the
        // whole chunk in one call.
        return Result::fromCode(pointerAt<FSByteOrderProc>(app_.byteOrder)(recordClass, records, count,
                                                                           context_.header.swapArgument));
    }
    const uint16_t recordSize = context_.classes[recordClass].recordSize;
    if (recordSize < sizeof(IndexRecord)) return FSError::None;
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t* record = records + size_t{i} * recordSize;
        // The leading index record is worked on as an aligned copy. convertTree makes it native
        // and converts what it points to, and the copy then goes back into the buffer.
        IndexRecord child;
        std::memcpy(&child, record, sizeof child);
        if (recordClass == 0) {
            record[offsetof(TableDirEntry, flags)] = nativeEntryFlags(record[offsetof(TableDirEntry, flags)]);
            std::memset(record + offsetof(TableDirEntry, checkedOut), 0, sizeof(uint32_t));
        }
        if (auto error = convertTree(child, depth + 1)) return error;
        std::memcpy(record, &child, sizeof child);
    }
    return FSError::None;
}

// The byte-order procedure walks records of the application's own size, while
// the buffer holds records of the size the file names: a damaged descriptor
// would let it write past the buffer. The application's shape is the one the
// open gives the file's descriptors afterwards, so a file naming another is
// refused here as damaged.
Result SwappedFileConverter::checkApplicationShape(uint8_t recordClass) const {
    if (app_.classCount == 0 || !app_.descriptors) return FSError::None;
    // The application's descriptors are numbered from 0 after the fixed classes. The caller passes
    // no fixed class, which would wrap this subtraction.
    const unsigned index = recordClass - kFixedClassCount;
    if (index >= app_.classCount) return FSError::ClassCountMismatch;
    const auto* own = pointerAt<const ClassDescriptor*>(app_.descriptors);
    if (own[index].recordSize != context_.classes[recordClass].recordSize) return FSError::NotStorageFile;
    return FSError::None;
}

Result SwappedFileConverter::convertExtents() {
    TSFileHeader& header = context_.header;
    if (header.extentCount == 0) return FSError::None;
    // A count beyond the limit fails the conversion, while a list that cannot be read is just
    // dropped below and the file goes on without one.
    if (header.extentCount > ExtentList::kMaxEntries) return FSError::ExtentListFull;
    std::vector<ExtentEntry> entries(header.extentCount);
    const auto bytes = static_cast<uint16_t>(entries.size() * sizeof(ExtentEntry));
    if (FMRead(context_.spec, header.extentOffset, bytes, entries.data()) != 0) {
        header.extentCount = 0;
        header.extentOffset = 0;
        return FSError::None;
    }
    for (ExtentEntry& entry : entries) {
        entry.owners = swap16(entry.owners);
        entry.offset = swap32(entry.offset);
        entry.length = swap32(entry.length);
    }
    extents_ = std::move(entries);
    return FSError::None;
}

}  // namespace brkfs
