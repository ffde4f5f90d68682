/*
 * Turns an older-generation file into a compact file of the current layout and moves the context
 * over to it. The header, class descriptors, chunk directory and table directory are read into
 * members first, and the copying steps look everything up there. Tables are then written one after
 * another through a CompactWriter, each leaving a directory entry that refers to its copied
 * chunks. The class descriptors are filled in after the tables, because copying records can raise
 * a RID counter, and the file header follows once its offsets and error code are final. An
 * unusable chunk costs its own records and a note in the header, while a failed read or write ends
 * the rewrite.
 */
#include "OlderFileRewriter.h"

#include "CompactWriter.h"
#include "ContextIO.h"
#include "FSContext.h"
#include "FileCreator.h"
#include "OlderFormat.h"
#include "brkfs/Address32.h"
#include "brkfs/TSAppID.h"
#include "brkvm/BRKVM32CJK.h"

#include <algorithm>
#include <cstring>

namespace brkfs {
namespace {

using namespace older;

// Reads of the older file go in pieces the file manager takes in one call.
constexpr uint32_t kLargestRead = 0xF000;
// Beyond this a block shift places every offset outside any file.
constexpr uint16_t kLargestBlockShift = 24;

constexpr IndexRecord emptyRoot(uint8_t recordClass) { return IndexRecord{0, recordClass, 0, 0, 0xFFFF}; }

}  // namespace

// Until the new file is open the context still refers to the older one, so an early return has
// nothing to undo there.
Result OlderFileRewriter::rewrite() {
    older_ = context_.spec;
    if (auto error = readOlder()) return error;
    if (auto error = makeHeader()) return error;
    if (auto error = describeClasses()) return error;

    // The new record starts as a copy of the application's working-copy record. It belongs to this
    // function until the context takes it over.
    auto* fresh = new _FILESPEC(app_.workingCopy);
    fresh->flags |= FS_FLAG_NO_NAME;
    if (auto error = Result::fromCode(FMOpenCreate(fresh))) {
        delete fresh;
        return error;
    }
    // The context must refer to the new file before writeHeader, which is given nothing but the
    // context. writeFile comes first because it settles the saved root, the end of space and
    // lastError, all of which the header carries.
    context_.spec = fresh;
    context_.header.fileSpec = addressOf(fresh);
    Result error = writeFile(*fresh);
    if (!error) error = ContextIO::writeHeader(context_);
    if (!error) error = Result::fromCode(FMFlush(fresh));
    // The older file is still open and unchanged here, so handing its record back to the context
    // is enough to return to it.
    if (error) {
        FMDelete(fresh);
        delete fresh;
        context_.spec = older_;
        return error;
    }
    // An older file that is itself a nameless file is deleted with its record; one that has a name
    // is just closed and stays on disk.
    if (older_->flags & FS_FLAG_NO_NAME) {
        FMDelete(older_);
    } else {
        FMClose(older_);
    }
    delete older_;
    return FSError::None;
}

// The sum is made in 64 bits, so a large block offset cannot wrap past the size check. After the
// check every position fits the 32 bits FMRead takes. A size of 0x1F000 is read as 0xF000, 0xF000
// and 0x1000; a size of 0 reads nothing, but its offset must still lie within the file.
Result OlderFileRewriter::readBytes(uint64_t offset, uint32_t size, std::vector<uint8_t>& bytes) {
    if (offset + size > fileSize_) return FSError::NotStorageFile;
    bytes.resize(size);
    for (uint32_t done = 0; done < size;) {
        const uint32_t piece = std::min(size - done, kLargestRead);
        const auto at = static_cast<uint32_t>(offset + done);
        if (auto error =
                Result::fromCode(FMRead(older_, at, static_cast<uint16_t>(piece), bytes.data() + done)))
            return error;
        done += piece;
    }
    return FSError::None;
}

// The order matters: the header gives the block shift and the positions of the directories, and
// the table directory is itself a chunk that can be found only through the chunk directory.
Result OlderFileRewriter::readOlder() {
    fileSize_ = FMGetEOF(older_);
    if (auto error = readBytes(0, kHeaderSize, header_)) return error;
    const uint8_t* header = header_.data();
    const uint16_t shift = word(header, kBlockShift);
    const uint16_t classCount = word(header, kClassCount);
    // makeHeader stores the class count in one byte, hence the upper limit of 0xFF.
    if (shift > kLargestBlockShift || classCount < kFixedClassCount || classCount > 0xFF)
        return FSError::NotStorageFile;
    // Block 3 with a shift of 9 is offset 1536. The shift is done in 64 bits because 0xFFFF blocks
    // at the largest shift exceed 32.
    auto at = [&](size_t field) { return uint64_t{word(header, field)} << shift; };

    if (auto error = readBytes(at(kDescriptorBlock), classCount * kDescriptorSize, descriptors_))
        return error;

    std::vector<uint8_t> directory;
    const uint32_t chunkCount = word(header, kChunkDirectoryCount);
    if (auto error = readBytes(at(kChunkDirectoryBlock), chunkCount * kChunkEntrySize, directory))
        return error;
    // Entries are taken as they stand; chunkOf checks each when a table asks for it, so a bad
    // entry that no table uses does no harm.
    for (uint32_t i = 0; i < chunkCount; ++i) {
        const uint8_t* entry = directory.data() + i * kChunkEntrySize;
        chunks_.push_back(
            Chunk{entry[kChunkClass], word(entry, kChunkCount), uint64_t{word(entry, kChunkBlock)} << shift});
    }

    // Without the table directory no table can be found, so a bad index here fails the rewrite
    // instead of being noted.
    const uint16_t tablesChunk = word(header, kTableDirectoryChunk);
    if (tablesChunk >= chunks_.size()) return FSError::NotStorageFile;
    const Chunk& tables = chunks_[tablesChunk];
    return readBytes(tables.offset, tables.count * kTableRecordSize, tables_);
}

// Replaces the context's whole header, and only when the layout byte is 3 or 5. Fields such as
// fileSpec and savedRoot must therefore be set after this call.
Result OlderFileRewriter::makeHeader() {
    const uint8_t* older = header_.data();
    TSFileHeader header;
    header.format = TSFileHeader::kConvertedFormat;
    header.swapArgument = 1;
    header.state = TSFileHeader::ClosedCleanly;
    header.versions = kSession | kSaved;
    header.classCount = static_cast<uint8_t>(word(older, kClassCount));
    header.rootTID = word(older, kRootTID);
    header.classTableOffset = CompactWriter::kDescriptorOffset;
    switch (older[kLayoutVersion]) {
    case 3:
        header.appVersion = 0x0200;
        break;
    case 5:
        header.appVersion = word(older, kVersion5Word) == 0 ? 0x0301 : 0x0300;
        break;
    default:
        return FSError::NewerVersion;
    }
    context_.header = header;
    return FSError::None;
}

Result OlderFileRewriter::describeClasses() {
    const size_t count = descriptors_.size() / kDescriptorSize;
    context_.classes.assign(count, ClassDescriptor{});
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* older = descriptors_.data() + i * kDescriptorSize;
        ClassDescriptor& descriptor = context_.classes[i];
        descriptor.flags = (word(older, 0) & kKeptDescriptorFlags) | ClassDescriptor::SwapOnConvert;
        descriptor.memoryShift = older[2];
        descriptor.chunkShift = older[3];
        descriptor.recordSize = word(older, 4);
        descriptor.maxRecords = word(older, 6);
        descriptor.fillThreshold = word(older, 8);
        // The header holds the counters of the first 32 classes only; the
        // others start from the RIDs their records hold.
        const size_t counter = kNextRIDs + 4 * i;
        // Class 31 has its counter at 132 + 124 = 256, which ends exactly at 260, where the next
        // field starts. Class 32 would read past that and starts from 1 instead.
        descriptor.nextRID = counter + 4 <= kTableDirectoryChunk ? dword(header_.data(), counter) : 1;
    }
    FileCreator::setFixedClasses(context_.classes);
    return FSError::None;
}

Result OlderFileRewriter::writeFile(_FILESPEC& fresh) {
    CompactWriter writer(fresh);
    auto& classes = context_.classes;
    // The descriptors go last, once the counters have seen every record.
    const auto descriptorBytes = static_cast<uint32_t>(classes.size() * sizeof(ClassDescriptor));
    // Reserved before anything else is written, since makeHeader has already recorded the class
    // table at the writer's fixed descriptor offset.
    const uint32_t descriptors = writer.reserve(descriptorBytes);
    if (auto error = writeTables(writer, context_.header.savedRoot)) return error;
    if (auto error = writer.put(descriptors, classes.data(), descriptorBytes)) return error;
    if (auto error = writer.flush()) return error;
    TSFileHeader& header = context_.header;
    header.endOfSpace = header.endAtSave = writer.end();
    return Result::fromCode(FMSetEOF(&fresh, writer.end()));
}

// Each group of tables becomes a directory chunk behind the data of its
// tables, and one index chunk over the groups is the root.
Result OlderFileRewriter::writeTables(CompactWriter& writer, IndexRecord& root) {
    // With 300 tables the groups hold 256 and 44 entries. A group's entries are appended after its
    // tables because their root offsets are known only then, and the order is kept, so each table
    // keeps its TID.
    const size_t tableCount = tables_.size() / kTableRecordSize;
    std::vector<IndexRecord> groups;
    for (size_t first = 0; first < tableCount; first += kTablesPerDirectoryChunk) {
        const size_t count = std::min(kTablesPerDirectoryChunk, tableCount - first);
        std::vector<TableDirEntry> entries(count);
        for (size_t i = 0; i < count; ++i) {
            if (auto error = writeTable(writer, tables_.data() + (first + i) * kTableRecordSize, entries[i]))
                return error;
        }
        uint32_t offset = 0;
        if (auto error = writer.append(entries.data(), count * sizeof(TableDirEntry), offset)) return error;
        groups.push_back(IndexRecord{0, 0, static_cast<uint16_t>(count), offset, 0xFFFF});
    }
    root = emptyRoot(0);
    if (groups.empty()) return FSError::None;
    uint32_t offset = 0;
    if (auto error = writer.append(groups.data(), groups.size() * sizeof(IndexRecord), offset)) return error;
    root = IndexRecord{0, 1, static_cast<uint16_t>(groups.size()), offset, 0xFFFF};
    return FSError::None;
}

Result OlderFileRewriter::writeTable(CompactWriter& writer, const uint8_t* record, TableDirEntry& entry) {
    // A record not in use leaves this zeroed entry in its place, so the TIDs after it do not
    // shift. A table of an undescribed class ends the same way, while one with unusable chunks
    // stays in use with an empty root.
    std::memset(static_cast<void*>(&entry), 0, sizeof entry);
    const uint16_t flags = word(record, 0);
    const uint8_t tableClass = record[kTableClass];
    if (flags & kTableNotInUse) return FSError::None;
    // A class the file does not describe has no record size to copy by.
    if (tableClass < kFixedClassCount || tableClass >= context_.classes.size()) {
        noteUnreadable();
        return FSError::None;
    }
    entry.flags = TableDirEntry::InUse;
    entry.tableClass = tableClass;
    entry.root = emptyRoot(tableClass);
    const uint16_t rootChunk = word(record, kTableRootChunk);
    if (flags & kRootIsData) return copyChunk(writer, rootChunk, tableClass, entry.root);

    uint32_t bytes = 0;
    // Older index chunks hold 2-byte chunk numbers, the new ones a 10-byte IndexRecord per child.
    // An index of 1000 children grows from 2000 to 10000 bytes, so the new size needs its own
    // check against the chunk limit.
    const Chunk* index = chunkOf(rootChunk, 1, 2, bytes);
    if (!index || index->count * sizeof(IndexRecord) > TSFileHeader::kLargestChunk) {
        noteUnreadable();
        return FSError::None;
    }
    entry.flags |= TableDirEntry::RootIsIndex;
    return writeIndexedTable(writer, *index, tableClass, entry.root);
}

// The new index chunk is placed before its children, as they are copied.
Result OlderFileRewriter::writeIndexedTable(CompactWriter& writer, const Chunk& index, uint8_t tableClass,
                                            IndexRecord& root) {
    std::vector<uint8_t> entries;
    if (auto error = readBytes(index.offset, index.count * 2u, entries)) return error;
    root = IndexRecord{0, 1, index.count, 0, 0xFFFF};
    if (index.count == 0) return FSError::None;
    std::vector<IndexRecord> children(index.count);
    const uint32_t bytes = index.count * sizeof(IndexRecord);
    root.offset = writer.reserve(bytes);
    // A child that cannot be used stays in the index as an empty record, and the children after it
    // are still copied.
    for (uint16_t i = 0; i < index.count; ++i) {
        if (auto error = copyChunk(writer, word(entries.data(), i * 2u), tableClass, children[i]))
            return error;
    }
    return writer.put(root.offset, children.data(), bytes);
}

// The record starts out empty and gets its count only once the bytes have been read, so an
// unusable chunk never leaves a count without data behind it.
Result OlderFileRewriter::copyChunk(CompactWriter& writer, uint16_t chunkEntry, uint8_t tableClass,
                                    IndexRecord& record) {
    record = emptyRoot(tableClass);
    uint32_t bytes = 0;
    const Chunk* chunk = chunkOf(chunkEntry, tableClass, context_.classes[tableClass].recordSize, bytes);
    if (!chunk) {
        noteUnreadable();
        return FSError::None;
    }
    if (bytes == 0) return FSError::None;
    std::vector<uint8_t> records;
    if (auto error = readBytes(chunk->offset, bytes, records)) return error;
    keepCounterAbove(tableClass, records);
    record.count = chunk->count;
    return writer.append(records.data(), bytes, record.offset);
}

// Returns null unless the chunk exists, has the expected class, fits the chunk limit and ends
// within the file; bytes counts only when the result is not null. Count and record size are both
// 16-bit values, so their product cannot overflow. Records of size 0 are refused, or the chunk
// would pass for an empty one.
const OlderFileRewriter::Chunk* OlderFileRewriter::chunkOf(uint16_t chunkEntry, uint8_t chunkClass,
                                                           uint32_t recordSize, uint32_t& bytes) {
    if (chunkEntry >= chunks_.size()) return nullptr;
    const Chunk& chunk = chunks_[chunkEntry];
    bytes = chunk.count * recordSize;
    if (chunk.chunkClass != chunkClass || bytes > TSFileHeader::kLargestChunk) return nullptr;
    if (chunk.count != 0 && recordSize == 0) return nullptr;
    if (chunk.offset + bytes > fileSize_) return nullptr;
    return &chunk;
}

// The header keeps the counters of only 32 classes, and a damaged one could
// hand out a RID a record already has; no counter stays at or below a RID the
// records hold.
void OlderFileRewriter::keepCounterAbove(uint8_t tableClass, const std::vector<uint8_t>& records) {
    // The RID is the last four bytes of a record. With a counter of 40 and RIDs 100, 107 and 114
    // the counter ends at 115. 0xFFFFFFFF is passed over because adding 1 would wrap the counter
    // to 0.
    ClassDescriptor& descriptor = context_.classes[tableClass];
    const uint32_t size = descriptor.recordSize;
    if (!(descriptor.flags & ClassDescriptor::EndsWithRID) || size < 4) return;
    for (size_t end = size; end <= records.size(); end += size) {
        const uint32_t rid = dword(records.data(), end - 4);
        if (rid != 0xFFFFFFFF && rid >= descriptor.nextRID) descriptor.nextRID = rid + 1;
    }
}

// Stops nothing: the code waits in the context's header until rewrite writes that out.
void OlderFileRewriter::noteUnreadable() { context_.header.lastError = toCode(FSError::WrongChunkClass); }

}  // namespace brkfs
